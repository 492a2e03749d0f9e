// The registry operations through which every part of the reader reaches its
// stored values, over the installed SettingsStore. Buffers returned by the
// reads come from AllocOrQuit; the caller releases them with free.
#pragma once

#include <cstddef>
#include <cstdint>

// Both under the current user, from the installed book's identity:
// "Software\\PUBLISHER\\SHORT TITLE" and "software\\PUBLISHER". Paths compare
// without regard to case, so the publisher's key is the parent of the
// settings key. The texts stay in place until another book is installed.
const char16_t* SettingsKeyPath();
const char16_t* PublisherKeyPath();

// A REG_DWORD of exactly 4 bytes gives its number; a REG_DWORD of any other
// size gives the default; a value of any other type is parsed as decimal
// text (ParseStoredNumberText). Missing key or value: the default.
std::int32_t ReadKeyNumber(const char16_t* keyPath, const char16_t* name,
                           std::int32_t defaultValue);
std::int32_t ReadSettingNumber(const char16_t* name, std::int32_t defaultValue);

// The value's data as zero-terminated UTF-16 text (an odd last byte dropped),
// or null.
char16_t* ReadSettingString(const char16_t* name);

// The value's bytes, or null; the byte count goes through `size` when given.
std::uint8_t* ReadSettingBinary(const char16_t* name, std::uint32_t* size = nullptr);

// The value's bytes with their count stored through `size` (when given), or
// `fallback` with `size` untouched.
void* ReadSettingBlob(const char16_t* name, void* fallback, std::uint32_t* size);

// Fills `destination` with the stored zero-terminated byte string, cut to
// capacity - 1 bytes. An absent value, or one starting with a zero byte,
// leaves the destination as it was.
void ReadSettingBytes(const char16_t* name, std::uint8_t* destination, std::size_t capacity);

// Writes under SettingsKeyPath (created when missing); true on success.
bool WriteSettingNumber(const char16_t* name, std::uint32_t value);       // REG_DWORD
bool WriteSettingString(const char16_t* name, const char16_t* text);      // REG_SZ, terminator
bool WriteSettingBytes(const char16_t* name, const std::uint8_t* bytes);  // REG_BINARY, terminator
bool WriteSettingBinary(const char16_t* name, const void* data, std::uint32_t size);
