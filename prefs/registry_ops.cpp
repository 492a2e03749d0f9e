#include "prefs/registry_ops.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/alloc_or_quit.h"
#include "base/book_identity.h"
#include "prefs/settings_store.h"
#include "prefs/stored_values.h"

namespace {

// Keeps `path` as it is when it already holds `wanted`, so that a text
// handed out earlier stays valid.
const char16_t* KeptPath(std::u16string& path, const std::u16string& wanted) {
    if (path != wanted)
        path = wanted;
    return path.c_str();
}

// A zero-filled heap block for a value's data, with `extra` bytes after it.
class HeapValueBuffer : public ValueBuffer {
  public:
    explicit HeapValueBuffer(std::size_t extra) : extra_(extra) {}
    ~HeapValueBuffer() { std::free(block_); }

    void* BufferFor(std::uint32_t type, std::uint32_t size) override {
        (void)type;
        std::size_t bytes = static_cast<std::size_t>(size) + extra_;
        bytes += bytes & 1;  // whole UTF-16 units for the text readers
        block_ = static_cast<std::uint8_t*>(AllocOrQuit(bytes));
        if (block_ != nullptr)
            std::memset(block_, 0, bytes);
        return block_;
    }
    std::uint8_t* Release() {
        std::uint8_t* block = block_;
        block_ = nullptr;
        return block;
    }
    std::uint8_t* data() const { return block_; }

  private:
    std::size_t extra_;
    std::uint8_t* block_ = nullptr;
};

// A REG_DWORD goes into a 32-bit number, and only when it has 4 bytes;
// anything else into a heap block with room for a terminating zero.
class NumberValueBuffer : public HeapValueBuffer {
  public:
    NumberValueBuffer() : HeapValueBuffer(2) {}
    void* BufferFor(std::uint32_t type, std::uint32_t size) override {
        if (type == ValueTypeNumber) {
            return size == sizeof number_ ? number_ : nullptr;
        }
        return HeapValueBuffer::BufferFor(type, size);
    }
    std::uint8_t number_[4] = {};
};

ReadOutcome ReadFromStore(const char16_t* keyPath, const char16_t* name, ValueBuffer& buffer) {
    SettingsStore* store = CurrentSettingsStore();
    if (store == nullptr)
        return {};
    return store->Read(keyPath, name, buffer);
}

bool WriteToStore(const char16_t* name, std::uint32_t type, const void* data, std::uint32_t size) {
    SettingsStore* store = CurrentSettingsStore();
    if (store == nullptr)
        return false;
    return store->Write(SettingsKeyPath(), name, type, data, size);
}

}  // namespace

const char16_t* SettingsKeyPath() {
    static std::u16string path;
    return KeptPath(path, u"Software\\" + Book().publisher + u"\\" + Book().shortTitle);
}

const char16_t* PublisherKeyPath() {
    static std::u16string path;
    return KeptPath(path, u"software\\" + Book().publisher);
}

std::int32_t ReadKeyNumber(const char16_t* keyPath, const char16_t* name,
                           std::int32_t defaultValue) {
    NumberValueBuffer buffer;
    const ReadOutcome outcome = ReadFromStore(keyPath, name, buffer);
    if (outcome.status != ReadStatus::Read)
        return defaultValue;
    if (outcome.type == ValueTypeNumber) {
        std::uint32_t number = 0;
        if (!DecodeStoredNumber(buffer.number_, outcome.size, &number))
            return defaultValue;
        return static_cast<std::int32_t>(number);
    }
    return static_cast<std::int32_t>(ParseStoredNumberText(buffer.data(), outcome.size));
}

std::int32_t ReadSettingNumber(const char16_t* name, std::int32_t defaultValue) {
    return ReadKeyNumber(SettingsKeyPath(), name, defaultValue);
}

char16_t* ReadSettingString(const char16_t* name) {
    HeapValueBuffer buffer(2);
    const ReadOutcome outcome = ReadFromStore(SettingsKeyPath(), name, buffer);
    if (outcome.status != ReadStatus::Read)
        return nullptr;
    std::uint8_t* bytes = buffer.Release();
    // The data may have an odd byte count: the text ends at the last whole unit.
    bytes[outcome.size & ~1u] = 0;
    bytes[(outcome.size & ~1u) + 1] = 0;
    return reinterpret_cast<char16_t*>(bytes);
}

std::uint8_t* ReadSettingBinary(const char16_t* name, std::uint32_t* size) {
    HeapValueBuffer buffer(0);
    const ReadOutcome outcome = ReadFromStore(SettingsKeyPath(), name, buffer);
    if (outcome.status != ReadStatus::Read)
        return nullptr;
    if (size != nullptr)
        *size = outcome.size;
    return buffer.Release();
}

void* ReadSettingBlob(const char16_t* name, void* fallback, std::uint32_t* size) {
    std::uint32_t bytes = 0;
    std::uint8_t* data = ReadSettingBinary(name, &bytes);
    if (data == nullptr)
        return fallback;
    if (size != nullptr)
        *size = bytes;
    return data;
}

void ReadSettingBytes(const char16_t* name, std::uint8_t* destination, std::size_t capacity) {
    std::uint32_t size = 0;
    std::uint8_t* data = ReadSettingBinary(name, &size);
    if (data == nullptr)
        return;
    CopyStoredByteString(data, size, destination, capacity);
    std::free(data);
}

bool WriteSettingNumber(const char16_t* name, std::uint32_t value) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return WriteToStore(name, ValueTypeNumber, bytes, sizeof bytes);
}

bool WriteSettingString(const char16_t* name, const char16_t* text) {
    const std::size_t length = std::char_traits<char16_t>::length(text);
    return WriteToStore(name, ValueTypeText, text,
                        static_cast<std::uint32_t>((length + 1) * sizeof(char16_t)));
}

bool WriteSettingBytes(const char16_t* name, const std::uint8_t* bytes) {
    const std::size_t length = std::strlen(reinterpret_cast<const char*>(bytes));
    return WriteToStore(name, ValueTypeBinary, bytes, static_cast<std::uint32_t>(length + 1));
}

bool WriteSettingBinary(const char16_t* name, const void* data, std::uint32_t size) {
    return WriteToStore(name, ValueTypeBinary, data, size);
}
