// A SettingsStore in memory for tests: keeps each value's type and exact
// bytes, compares key paths and value names without regard to ASCII case (as
// the registry does), and logs every write in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/settings_store.h"

struct StoredValue {
    std::uint32_t type = ValueTypeNone;
    std::vector<std::uint8_t> data;
};

struct LoggedWrite {
    std::u16string keyPath;
    std::u16string name;
    StoredValue value;
};

class MemorySettingsStore : public SettingsStore {
  public:
    ReadOutcome Read(const char16_t* keyPath, const char16_t* name, ValueBuffer& buffer) override;
    bool Write(const char16_t* keyPath, const char16_t* name, std::uint32_t type, const void* data,
               std::uint32_t size) override;

    void Put(std::u16string_view keyPath, std::u16string_view name, std::uint32_t type,
             std::vector<std::uint8_t> data);
    void PutNumber(std::u16string_view keyPath, std::u16string_view name, std::uint32_t value);
    // REG_SZ with its terminating zero unit.
    void PutText(std::u16string_view keyPath, std::u16string_view name, std::u16string_view text);
    const StoredValue* Find(std::u16string_view keyPath, std::u16string_view name) const;
    bool HasKey(std::u16string_view keyPath) const;

    std::vector<LoggedWrite> writes;

  private:
    std::map<std::u16string, std::map<std::u16string, StoredValue>> keys_;
};
