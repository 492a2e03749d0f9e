// The address of the publisher's update page for this product and version.
#pragma once

#include <string>
#include <string_view>

inline constexpr char16_t UpdatePath[] = u"/cgi-bin/upgrade?p=windows/";
inline constexpr char16_t ProductKey[] = u"Quorvale/Belvane - 1-10";
inline constexpr char16_t ProgramVersion[] = u"1.84a";
inline constexpr char16_t VersionQuery[] = u"&v=1.84a";

// A text for a query value, unit by unit: a space becomes "+"; digits,
// letters A-Z and a-z, "." and "/" stay; every other unit becomes "%" and
// its value in upper-case hexadecimal, at least two digits.
std::u16string EscapeQueryText(std::u16string_view text);

// publisher + UpdatePath + the escaped ProductKey + VersionQuery, as long
// as it needs to be.
std::u16string UpdateAddress(std::u16string_view publisher);
