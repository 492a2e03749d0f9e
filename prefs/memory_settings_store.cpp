#include "prefs/memory_settings_store.h"

#include <cstring>

namespace {

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return folded;
}

}  // namespace

ReadOutcome MemorySettingsStore::Read(const char16_t* keyPath, const char16_t* name,
                                      ValueBuffer& buffer) {
    const StoredValue* value = Find(keyPath, name);
    ReadOutcome outcome;
    if (value == nullptr)
        return outcome;
    outcome.type = value->type;
    const auto size = static_cast<std::uint32_t>(value->data.size());
    void* room = buffer.BufferFor(value->type, size);
    if (room == nullptr) {
        outcome.status = ReadStatus::NotTaken;
        return outcome;
    }
    if (size != 0)
        std::memcpy(room, value->data.data(), size);
    outcome.status = ReadStatus::Read;
    outcome.size = size;
    return outcome;
}

bool MemorySettingsStore::Write(const char16_t* keyPath, const char16_t* name, std::uint32_t type,
                                const void* data, std::uint32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    StoredValue value{type, std::vector<std::uint8_t>(bytes, bytes + size)};
    writes.push_back({keyPath, name, value});
    keys_[FoldCase(keyPath)][FoldCase(name)] = std::move(value);
    return true;
}

void MemorySettingsStore::Put(std::u16string_view keyPath, std::u16string_view name,
                              std::uint32_t type, std::vector<std::uint8_t> data) {
    keys_[FoldCase(keyPath)][FoldCase(name)] = StoredValue{type, std::move(data)};
}

void MemorySettingsStore::PutNumber(std::u16string_view keyPath, std::u16string_view name,
                                    std::uint32_t value) {
    Put(keyPath, name, ValueTypeNumber,
        {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

void MemorySettingsStore::PutText(std::u16string_view keyPath, std::u16string_view name,
                                  std::u16string_view text) {
    std::vector<std::uint8_t> data;
    for (char16_t unit : text) {
        data.push_back(static_cast<std::uint8_t>(unit));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    Put(keyPath, name, ValueTypeText, std::move(data));
}

const StoredValue* MemorySettingsStore::Find(std::u16string_view keyPath,
                                             std::u16string_view name) const {
    const auto key = keys_.find(FoldCase(keyPath));
    if (key == keys_.end())
        return nullptr;
    const auto value = key->second.find(FoldCase(name));
    return value == key->second.end() ? nullptr : &value->second;
}

bool MemorySettingsStore::HasKey(std::u16string_view keyPath) const {
    return keys_.count(FoldCase(keyPath)) != 0;
}
