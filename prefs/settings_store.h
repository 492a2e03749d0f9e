// Where the settings live: the current user's registry on Windows, a map in
// memory in tests. Every call is complete in itself: it opens the key, handles
// one value and closes the key again, so nothing stays open between calls.
#pragma once

#include <cstdint>

// Value types, with the numbers of the Win32 REG_ constants.
inline constexpr std::uint32_t ValueTypeNone = 0;
inline constexpr std::uint32_t ValueTypeText = 1;  // REG_SZ
inline constexpr std::uint32_t ValueTypeExpandText = 2;
inline constexpr std::uint32_t ValueTypeBinary = 3;  // REG_BINARY
inline constexpr std::uint32_t ValueTypeNumber = 4;  // REG_DWORD, little-endian
inline constexpr std::uint32_t ValueTypeNumberBigEndian = 5;
inline constexpr std::uint32_t ValueTypeMultiText = 7;
inline constexpr std::uint32_t ValueTypeQword = 11;

// Room for a value's data. The store asks once it knows the value's type and
// size; a null answer ends the read without data.
class ValueBuffer {
  public:
    virtual void* BufferFor(std::uint32_t type, std::uint32_t size) = 0;

  protected:
    ~ValueBuffer() = default;
};

enum class ReadStatus {
    Missing,   // no key, no value, or the query failed
    NotTaken,  // the buffer declined the value
    Failed,    // reading the data into the buffer failed
    Read,
};

struct ReadOutcome {
    ReadStatus status = ReadStatus::Missing;
    std::uint32_t type = ValueTypeNone;
    std::uint32_t size = 0;  // bytes of data read into the buffer
};

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Reads value `name` of key `keyPath` (under the current user).
    virtual ReadOutcome Read(const char16_t* keyPath, const char16_t* name,
                             ValueBuffer& buffer) = 0;
    // Sets value `name` of key `keyPath`, creating the key when missing.
    virtual bool Write(const char16_t* keyPath, const char16_t* name, std::uint32_t type,
                       const void* data, std::uint32_t size) = 0;
};

// The store that the registry operations use; returns the previous one.
// Without a store every read gives its default and every write fails.
SettingsStore* SetSettingsStore(SettingsStore* store);
SettingsStore* CurrentSettingsStore();
