#include "prefs/registry_store_win.h"

#include <windows.h>

#include "base/wide_text_win.h"

static_assert(ValueTypeText == REG_SZ && ValueTypeBinary == REG_BINARY &&
              ValueTypeNumber == REG_DWORD && ValueTypeExpandText == REG_EXPAND_SZ &&
              ValueTypeMultiText == REG_MULTI_SZ && ValueTypeQword == REG_QWORD &&
              ValueTypeNumberBigEndian == REG_DWORD_BIG_ENDIAN);

namespace {

// Closes the key when the operation ends, whichever way it ends.
class OpenKey {
  public:
    explicit OpenKey(HKEY key) : key_(key) {}
    ~OpenKey() { RegCloseKey(key_); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return key_; }

  private:
    HKEY key_;
};

}  // namespace

ReadOutcome RegistrySettingsStore::Read(const char16_t* keyPath, const char16_t* name,
                                        ValueBuffer& buffer) {
    ReadOutcome outcome;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(keyPath), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return outcome;
    }
    const OpenKey key(handle);
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), Wide(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return outcome;
    }
    outcome.type = type;
    void* room = buffer.BufferFor(type, size);
    if (room == nullptr) {
        outcome.status = ReadStatus::NotTaken;
        return outcome;
    }
    DWORD readSize = size;
    DWORD readType = REG_NONE;
    // A value changed between the two queries fails here (ERROR_MORE_DATA) or
    // comes back with its new type: either way it is not what was asked for.
    if (RegQueryValueExW(key.get(), Wide(name), nullptr, &readType, static_cast<BYTE*>(room),
                         &readSize) != ERROR_SUCCESS ||
        readType != type || readSize > size) {
        outcome.status = ReadStatus::Failed;
        return outcome;
    }
    outcome.status = ReadStatus::Read;
    outcome.size = readSize;
    return outcome;
}

bool RegistrySettingsStore::Write(const char16_t* keyPath, const char16_t* name, std::uint32_t type,
                                  const void* data, std::uint32_t size) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(keyPath), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const OpenKey key(handle);
    return RegSetValueExW(key.get(), Wide(name), 0, type, static_cast<const BYTE*>(data), size) ==
           ERROR_SUCCESS;
}
