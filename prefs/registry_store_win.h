// SettingsStore on the registry of the current user (advapi32).
#pragma once

#include "prefs/settings_store.h"

class RegistrySettingsStore : public SettingsStore {
  public:
    // RegOpenKeyExW for reading, RegQueryValueExW for the type and size, then
    // again into the buffer; the key is closed on every path.
    ReadOutcome Read(const char16_t* keyPath, const char16_t* name, ValueBuffer& buffer) override;
    // RegCreateKeyExW (non-volatile, all access), RegSetValueExW, RegCloseKey.
    bool Write(const char16_t* keyPath, const char16_t* name, std::uint32_t type, const void* data,
               std::uint32_t size) override;
};
