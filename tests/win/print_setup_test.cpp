// The page set-up dialog without any printer, run for real under Wine: only
// the reader's own message is shown (the dialog's warning is off), and the
// remembered device mode survives the failure, whether it was handed to the
// dialog or a stored one was.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/message_box.h"
#include "output/print_job_win.h"
#include "prefs/memory_settings_store.h"
#include "prefs/registry_ops.h"
#include "tests/win/support/dialog_watcher.h"

namespace {

class Recorder : public MessagePresenter {
  public:
    int Show(WindowHandle, const char16_t* text, const char16_t* caption, std::uint32_t) override {
        shown.push_back(std::u16string(caption != nullptr ? caption : u"") + u": " + text);
        return AnswerOk;
    }
    std::vector<std::u16string> shown;
};

// The default printer as Wine and Windows keep it ("[windows] device").
bool DefaultPrinter() {
    wchar_t device[256] = {};
    return GetProfileStringW(L"windows", L"device", L"", device, 256) > 0;
}

std::vector<std::uint8_t> DevModeBytes() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    std::memcpy(mode.dmDeviceName, L"Nowhere", sizeof L"Nowhere");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&mode);
    return std::vector<std::uint8_t>(bytes, bytes + sizeof mode);
}

HGLOBAL MovableDevMode() {
    const std::vector<std::uint8_t> bytes = DevModeBytes();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

class PrintSetupTest : public testing::Test {
  protected:
    void SetUp() override {
        if (DefaultPrinter()) {
            GTEST_SKIP() << "this prefix has a default printer";
        }
        previousStore_ = SetSettingsStore(&store_);
        previousPresenter_ = SetMessagePresenter(&recorder_);
    }
    void TearDown() override {
        if (previousStore_ != nullptr || previousPresenter_ != nullptr) {
            SetSettingsStore(previousStore_);
            SetMessagePresenter(previousPresenter_);
        }
        if (rememberedDevMode != nullptr) {
            GlobalFree(rememberedDevMode);
            rememberedDevMode = nullptr;
        }
    }
    // One failed page set-up; true when no dialog of the system showed up.
    bool FailedSetUp() {
        DialogWatcher watcher(IDOK, 1500);
        PageMargins margins{};
        EXPECT_EQ(StartPrintJob(u"Test", &margins), nullptr);
        return !watcher.Result().found;
    }

    MemorySettingsStore store_;
    Recorder recorder_;
    SettingsStore* previousStore_ = nullptr;
    MessagePresenter* previousPresenter_ = nullptr;
};

TEST_F(PrintSetupTest, NoPrinterShowsOnlyOurMessageAndKeepsTheRememberedDevMode) {
    const struct {
        const char* name;
        bool stored;  // a plausible "DevMode" in the settings, handed in instead
    } cases[] = {{"remembered block handed in", false}, {"stored block handed in", true}};
    for (const auto& c : cases) {
        recorder_.shown.clear();
        if (c.stored) {
            store_.Put(SettingsKeyPath(), u"DevMode", ValueTypeBinary, DevModeBytes());
        }
        HGLOBAL remembered = MovableDevMode();
        rememberedDevMode = remembered;
        EXPECT_TRUE(FailedSetUp()) << c.name << ": the dialog showed its own warning";
        EXPECT_EQ(recorder_.shown,
                  std::vector<std::u16string>{u"Error Printing: No Default Printer"})
            << c.name;
        // Still the same live block, not freed or replaced.
        EXPECT_EQ(rememberedDevMode, remembered) << c.name;
        EXPECT_EQ(GlobalSize(remembered), sizeof(DEVMODEW)) << c.name;
        GlobalFree(remembered);
        rememberedDevMode = nullptr;
    }
}

}  // namespace
