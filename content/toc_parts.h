// The table of contents in several resources: a book whose table does not
// fit one resource (65,535 bytes decompressed) keeps it in parts, each whole
// entries and the end record. Part j of k is RT_RCDATA 32768 - j (32767,
// 32766, ...), with header numbers A = j and B = 255 - k + j: a table in one
// resource keeps its numbers 1 and 255, and every part says how many follow
// it (255 - B). An article's record has A = B, a part A < B.
#pragma once

#include <cstdint>

inline constexpr int MaxTocParts = 254;
inline constexpr std::uint16_t TocFirstPartResourceId = 32767;
inline constexpr std::uint16_t TocLastNumberB = 255;

inline constexpr std::uint16_t TocPartResourceId(int part) {
    return static_cast<std::uint16_t>(TocFirstPartResourceId + 1 - part);
}
inline constexpr std::uint16_t TocPartNumberA(int part) {
    return static_cast<std::uint16_t>(part);
}
inline constexpr std::uint16_t TocPartNumberB(int part, int parts) {
    return static_cast<std::uint16_t>(TocLastNumberB - parts + part);
}
// The part count the first part's numbers announce, or 0 when they are not
// a first part's; numbers 1 and 255 give 1.
inline constexpr int TocPartsAnnounced(std::uint16_t numberA, std::uint16_t numberB) {
    if (numberA != 1 || numberB <= 1 || numberB > TocLastNumberB) {
        return 0;
    }
    return TocLastNumberB + 1 - numberB;
}
// Whether a record's numbers are those of a table-of-contents part.
inline constexpr bool IsTocPartNumbers(std::uint16_t numberA, std::uint16_t numberB) {
    return numberA >= 1 && numberA < numberB && numberB <= TocLastNumberB;
}
