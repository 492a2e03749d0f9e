// The address of the publisher's update page for this product and version.
#pragma once

#include <string>
#include <string_view>

inline constexpr char16_t UpdatePath[] = u"/cgi-bin/upgrade?p=windows/";
inline constexpr char16_t VersionQueryName[] = u"&v=";

// A text for a query value, unit by unit: a space becomes "+"; digits,
// letters A-Z and a-z, "." and "/" stay; every other unit becomes "%" and
// its value in upper-case hexadecimal, at least two digits.
std::u16string EscapeQueryText(std::u16string_view text);

// The book's product: "PUBLISHER/SHORT TITLE" of the installed identity.
std::u16string ProductKey();

// publisher + UpdatePath + the escaped ProductKey + VersionQueryName + the
// book's version, as long as it needs to be.
std::u16string UpdateAddress(std::u16string_view publisher);
