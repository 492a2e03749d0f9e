#include "prefs/stored_values.h"

namespace {

std::uint16_t UnitAt(const std::uint8_t* data, std::size_t index) {
    return static_cast<std::uint16_t>(data[2 * index] | (data[2 * index + 1] << 8));
}

}  // namespace

std::uint32_t ParseStoredNumberText(const std::uint8_t* data, std::size_t size) {
    std::uint32_t value = 0;
    const std::size_t units = size / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t unit = UnitAt(data, i);
        if (unit == 0)
            break;
        value = value * 10u + (static_cast<std::uint32_t>(unit) - 0x30u);
    }
    return value;
}

bool DecodeStoredNumber(const std::uint8_t* data, std::size_t size, std::uint32_t* value) {
    if (size != 4)
        return false;
    *value = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
             (static_cast<std::uint32_t>(data[2]) << 16) |
             (static_cast<std::uint32_t>(data[3]) << 24);
    return true;
}

bool CopyStoredByteString(const std::uint8_t* data, std::size_t size, std::uint8_t* destination,
                          std::size_t capacity) {
    if (size == 0 || data[0] == 0 || capacity == 0)
        return false;
    std::size_t length = 0;
    while (length < size && length < capacity - 1 && data[length] != 0) {
        destination[length] = data[length];
        ++length;
    }
    destination[length] = 0;
    return true;
}

bool StoredStringHasMarks(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (data[i] == 0) {
            return i > 0 && data[i + 1] == StoredMarksFollow;
        }
    }
    return false;
}

std::size_t CopyStoredUnits(const char16_t* text, std::size_t units, char16_t* destination,
                            std::size_t capacity) {
    if (capacity == 0)
        return 0;
    std::size_t length = 0;
    while (length < units && text[length] != 0) {
        ++length;
    }
    if (length > capacity - 1)
        length = 0;
    for (std::size_t i = 0; i < length; ++i)
        destination[i] = text[i];
    destination[length] = 0;
    return length;
}

std::size_t CountStoredBookmarks(const std::uint8_t* data, std::size_t size) {
    const std::size_t entries = size / 2;
    std::size_t count = 0;
    while (count < entries && count < MaxBookmarkCount && UnitAt(data, count) != 0) {
        ++count;
    }
    return count;
}

void DecodeStoredBookmarks(const std::uint8_t* data, std::size_t count, std::uint16_t* entries) {
    for (std::size_t i = 0; i < count; ++i)
        entries[i] = UnitAt(data, i);
    entries[count] = 0;
}
