#include "output/print_job_win.h"

#include <commdlg.h>

#include <cstddef>
#include <cwchar>
#include <string>

#include "base/app_state.h"
#include "base/book_constants.h"
#include "base/message_box.h"
#include "base/wide_text_win.h"
#include "output/print_devmode.h"
#include "output/print_pages.h"
#include "output/print_texts.h"
#include "prefs/registry_ops.h"
#include "prefs/settings_store.h"
#include "view/gdi_surface_win.h"
#include "view/text_view.h"

static_assert(offsetof(DEVMODEW, dmSize) == DevModeSizeOffset);
static_assert(offsetof(DEVMODEW, dmDriverExtra) == DevModeDriverExtraOffset);
static_assert(offsetof(DEVMODEW, dmFields) == DevModeFieldsOffset);
static_assert(sizeof(DEVMODEW) == DevModeFullSize);
static_assert(sizeof(DEVMODEW{}.dmDeviceName) / sizeof(WCHAR) == DevModeNameUnits);

HGLOBAL rememberedDevMode = nullptr;

namespace {

constexpr char16_t DevModeValue[] = u"DevMode";
constexpr char16_t UnknownError[] = u"Unknown Error";

// Room for a value's data in a movable global memory block: the page set-up
// dialog may reallocate the device mode it is given.
class GlobalBlockBuffer : public ValueBuffer {
  public:
    void* BufferFor(std::uint32_t, std::uint32_t size) override {
        if (size == 0) {
            return nullptr;
        }
        block = GlobalAlloc(GMEM_MOVEABLE, size);
        if (block == nullptr) {
            return nullptr;
        }
        data = GlobalLock(block);
        return data;
    }

    HGLOBAL block = nullptr;
    void* data = nullptr;
};

// The stored "DevMode" when it is a DEVMODEW the dialog can read safely;
// anything else counts as absent.
HGLOBAL PlausibleStoredDevMode() {
    HGLOBAL block = ReadSettingGlobal(DevModeValue, nullptr);
    if (block == nullptr) {
        return nullptr;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    const bool plausible = IsPlausibleDevMode(bytes, GlobalSize(block));
    GlobalUnlock(block);
    if (!plausible) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

// After the dialog: the block it returned becomes the remembered one. A
// previous remembered block that was not handed to the dialog is ours to
// release; one that was handed in belongs to what the dialog returned.
void RememberDevMode(HGLOBAL returned, HGLOBAL handedIn) {
    if (rememberedDevMode != nullptr && rememberedDevMode != returned &&
        rememberedDevMode != handedIn) {
        GlobalFree(rememberedDevMode);
    }
    rememberedDevMode = returned;
}

// After a failed or cancelled dialog: a remembered block that was handed in
// is whatever the dialog gave back in its place; anything else it gave back
// is ours to release, and the remembered block stays as it was.
void KeepDevModeAfterFailure(HGLOBAL returned, HGLOBAL handedIn) {
    if (handedIn != nullptr && handedIn == rememberedDevMode) {
        rememberedDevMode = returned;
        return;
    }
    if (returned != nullptr && returned != rememberedDevMode) {
        GlobalFree(returned);
    }
}

// The printer's name as the dialog's DEVNAMES gives it (which is not cut to
// the device mode's 32 units), or empty.
std::wstring DeviceNameOf(HGLOBAL devNames) {
    std::wstring name;
    if (devNames == nullptr) {
        return name;
    }
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (names == nullptr) {
        return name;
    }
    const std::size_t units = GlobalSize(devNames) / sizeof(WCHAR);
    if (names->wDeviceOffset < units) {
        const auto* start = reinterpret_cast<const WCHAR*>(names) + names->wDeviceOffset;
        name.assign(start, wcsnlen(start, units - names->wDeviceOffset));
    }
    GlobalUnlock(devNames);
    return name;
}

std::wstring DeviceNameOf(const DEVMODEW& mode) {
    return std::wstring(mode.dmDeviceName, wcsnlen(mode.dmDeviceName, CCHDEVICENAME));
}

// Stores the device mode the dialog returned and creates the printer's
// context from it.
HDC CreatePrinterContext(HGLOBAL devMode, HGLOBAL devNames) {
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(devMode));
    if (mode == nullptr) {
        return nullptr;
    }
    WriteSettingBinary(DevModeValue, mode, static_cast<std::uint32_t>(GlobalSize(devMode)));
    std::wstring device = DeviceNameOf(devNames);
    if (device.empty()) {
        device = DeviceNameOf(*mode);
    }
    HDC dc = CreateDCW(nullptr, device.c_str(), nullptr, mode);
    GlobalUnlock(devMode);
    return dc;
}

void ShowDialogError(HWND owner) {
    const char16_t* text = PrintErrorText(CommDlgExtendedError());
    if (text == nullptr || *text == 0) {
        text = UnknownError;
    }
    ShowMessage(owner, text, u"Error Printing", MessageOk);
}

void WriteMargins(const RECT& margin) {
    WriteSettingNumber(u"PrintTop", static_cast<std::uint32_t>(margin.top));
    WriteSettingNumber(u"PrintBottom", static_cast<std::uint32_t>(margin.bottom));
    WriteSettingNumber(u"PrintLeft", static_cast<std::uint32_t>(margin.left));
    WriteSettingNumber(u"PrintRight", static_cast<std::uint32_t>(margin.right));
}

// StartPage and EndPage of a printer's context; the bands go on a
// transparent background.
class GdiPages : public PageDevice {
  public:
    explicit GdiPages(HDC dc) : dc_(dc) {}
    bool StartPage() override { return ::StartPage(dc_) > 0; }
    void EndPage() override { ::EndPage(dc_); }
    void BeginBands() override { previousMode_ = SetBkMode(dc_, TRANSPARENT); }
    void EndBands() override { SetBkMode(dc_, previousMode_); }

  private:
    HDC dc_;
    int previousMode_ = OPAQUE;
};

}  // namespace

HGLOBAL ReadSettingGlobal(const char16_t* name, HGLOBAL fallback) {
    SettingsStore* store = CurrentSettingsStore();
    if (store == nullptr) {
        return fallback;
    }
    GlobalBlockBuffer buffer;
    const ReadOutcome outcome = store->Read(SettingsKeyPath(), name, buffer);
    if (buffer.block != nullptr) {
        GlobalUnlock(buffer.block);
    }
    if (outcome.status != ReadStatus::Read) {
        if (buffer.block != nullptr) {
            GlobalFree(buffer.block);
        }
        return fallback;
    }
    return buffer.block;
}

HDC StartPrintJob(const char16_t* documentName, PageMargins* margins) {
    HWND owner = static_cast<HWND>(appState.mainWindow);
    PAGESETUPDLGW setup{};
    setup.lStructSize = sizeof(setup);
    setup.hwndOwner = owner;
    setup.hInstance = static_cast<HINSTANCE>(appState.instance);
    // Without a printer only our own message is shown, not the dialog's too.
    setup.Flags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES | PSD_NOWARNING;
    setup.rtMargin.top = ReadSettingNumber(u"PrintTop", DefaultMargin);
    setup.rtMargin.bottom = ReadSettingNumber(u"PrintBottom", DefaultMargin);
    setup.rtMargin.left = ReadSettingNumber(u"PrintLeft", DefaultMargin);
    setup.rtMargin.right = ReadSettingNumber(u"PrintRight", DefaultMargin);
    HGLOBAL stored = PlausibleStoredDevMode();
    setup.hDevMode = stored != nullptr ? stored : rememberedDevMode;
    const HGLOBAL handedIn = setup.hDevMode;

    if (!PageSetupDlgW(&setup)) {
        ShowDialogError(owner);
        KeepDevModeAfterFailure(setup.hDevMode, handedIn);
        if (setup.hDevNames != nullptr) {
            GlobalFree(setup.hDevNames);
        }
        return nullptr;
    }
    HDC dc = nullptr;
    if (setup.hDevMode != nullptr) {
        RememberDevMode(setup.hDevMode, handedIn);
        dc = CreatePrinterContext(setup.hDevMode, setup.hDevNames);
    }
    // The names are needed only until the context exists.
    if (setup.hDevNames != nullptr) {
        GlobalFree(setup.hDevNames);
    }
    if (dc == nullptr) {
        ShowMessage(owner, u"Printer Initialitazion failed!", u"Error", MessageOk);
        return nullptr;
    }
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = Wide(documentName);
    if (StartDocW(dc, &document) <= 0) {
        DeleteDC(dc);
        return nullptr;
    }
    SetMapMode(dc, MM_TEXT);
    *margins = PageMargins{setup.rtMargin.left, setup.rtMargin.top, setup.rtMargin.right,
                           setup.rtMargin.bottom};
    WriteMargins(setup.rtMargin);
    return dc;
}

void EndPrintJob(HDC dc) {
    EndDoc(dc);
    DeleteDC(dc);
}

void PrintArticle(TextView* screenView) {
    if (screenView == nullptr) {
        return;
    }
    PageMargins margins{};
    HDC dc = StartPrintJob(LongTitle(), &margins);
    if (dc == nullptr) {
        return;
    }
    GdiSurface surface(dc);
    // The page keeps the size chosen in the font dialog, whatever the screen's zoom.
    FontSettings font = screenView->font;
    font.pointSize = appState.settings.fontSettings.pointSize;
    TextView* printView = CreateTextView(&surface, nullptr, font, 0);
    if (printView != nullptr) {
        const PrinterPage page{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY),
                               GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
        GdiPages pages(dc);
        PrintViewPages(printView, &screenView->text, page, margins, &pages);
        // The printer fonts and the line table go with the print view.
        DestroyTextView(printView, true);
    }
    EndPrintJob(dc);
}
