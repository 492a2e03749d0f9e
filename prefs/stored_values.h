// Parsing of stored setting values: pure functions over the bytes that a
// read returned, so that they can be tested and fuzzed without a store.
#pragma once

#include <cstddef>
#include <cstdint>

// A number stored as UTF-16 text: for each code unit up to the first zero
// unit or the end of the data, value = value * 10 + (unit - 0x30), in
// unsigned 32-bit arithmetic that wraps. No sign, no blanks, no digit check;
// empty text gives 0. An odd last byte is not part of any unit.
std::uint32_t ParseStoredNumberText(const std::uint8_t* data, std::size_t size);

// A REG_DWORD's number: the 4 little-endian bytes. Returns false for data of
// any other size.
bool DecodeStoredNumber(const std::uint8_t* data, std::size_t size, std::uint32_t* value);

// Copies a stored byte string into `destination`: bytes up to a zero byte,
// the end of the data or capacity - 1 bytes, then a zero byte. Returns false
// and leaves the destination alone when the data is empty, starts with a
// zero byte, or there is no room.
bool CopyStoredByteString(const std::uint8_t* data, std::size_t size, std::uint8_t* destination,
                          std::size_t capacity);

// A "SearchString" whose string holds marks says so with this byte right
// after its terminating zero (readers that know nothing of marks stop at the
// zero); the marked text is then "SearchMarks". Whether the data has it.
inline constexpr std::uint8_t StoredMarksFollow = 0x01;
bool StoredStringHasMarks(const std::uint8_t* data, std::size_t size);

// Copies stored UTF-16 text into `destination`: units up to a zero unit or
// the end of the data (an odd last byte dropped), then a zero unit; text
// that does not fit capacity - 1 units is not copied and leaves an empty
// destination, as does no room. Returns the units copied.
std::size_t CopyStoredUnits(const char16_t* text, std::size_t units, char16_t* destination,
                            std::size_t capacity);

// Bookmarks are stored as little-endian 16-bit article numbers up to a zero
// entry or the end of the data; an odd last byte is ignored. The count is at
// most MaxBookmarkCount.
inline constexpr std::size_t MaxBookmarkCount = 0xFFFF;
std::size_t CountStoredBookmarks(const std::uint8_t* data, std::size_t size);
// Decodes the first `count` entries into `entries` (room for count + 1) and
// stores a zero entry after them.
void DecodeStoredBookmarks(const std::uint8_t* data, std::size_t count, std::uint16_t* entries);
