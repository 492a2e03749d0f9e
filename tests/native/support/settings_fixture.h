// A fresh run state over an in-memory settings store, with a platform that
// records bitmaps and quit messages, and a presenter that records questions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/app_state.h"
#include "prefs/bookmarks.h"
#include "prefs/memory_settings_store.h"
#include "prefs/registry_ops.h"
#include "prefs/settings.h"
#include "prefs/settings_platform.h"
#include "tests/native/support/recording_presenter.h"

class RecordingSettingsPlatform : public SettingsPlatform {
  public:
    BitmapHandle LoadBitmapResource(int id) override {
        loaded.push_back(id);
        return withBitmaps ? reinterpret_cast<BitmapHandle>(static_cast<std::uintptr_t>(id))
                           : nullptr;
    }
    void DeleteBitmap(BitmapHandle bitmap) override { deleted.push_back(bitmap); }
    void PostQuit(int exitCode) override { quitCodes.push_back(exitCode); }

    bool withBitmaps = true;
    std::vector<int> loaded;
    std::vector<BitmapHandle> deleted;
    std::vector<int> quitCodes;
};

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        previousStore_ = SetSettingsStore(&store);
        previousPlatform_ = SetSettingsPlatform(&platform);
    }
    void TearDown() override {
        // Every test ends with the run shut down, so that the next one starts
        // like a fresh process whatever this one did; nothing is written.
        SetSettingsStore(nullptr);
        SetSettingsPlatform(nullptr);
        Shutdown();
        SetSettingsStore(previousStore_);
        SetSettingsPlatform(previousPlatform_);
        ResetAppState();
    }

    // The data of a value of the settings key, or empty with `found` false.
    std::vector<std::uint8_t> Stored(std::u16string_view name, bool* found = nullptr) const {
        const StoredValue* value = store.Find(SettingsKeyPath(), name);
        if (found != nullptr)
            *found = value != nullptr;
        return value == nullptr ? std::vector<std::uint8_t>{} : value->data;
    }
    std::vector<std::uint16_t> Entries() const {
        std::vector<std::uint16_t> entries;
        if (appState.bookmarks.entries == nullptr)
            return entries;
        for (std::uint16_t i = 0; i < appState.bookmarks.count; ++i) {
            entries.push_back(appState.bookmarks.entries[i]);
        }
        EXPECT_EQ(appState.bookmarks.entries[appState.bookmarks.count], 0) << "terminator";
        return entries;
    }

    MemorySettingsStore store;
    RecordingSettingsPlatform platform;
    RecordingPresenter presenter;

  private:
    SettingsStore* previousStore_ = nullptr;
    SettingsPlatform* previousPlatform_ = nullptr;
};
