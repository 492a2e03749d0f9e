// The search string in logical-form records (content/logical_record.h): the
// stored string turned into reading order with Unicode letters, matched
// against the record's text in reading order, its marks passed over, so that
// a string without marks finds the words whatever points and cantillation
// they carry; a maqaf counts as a space, gershayim and geresh as the quote
// and apostrophe typed for them. '?' is one letter with its marks, '*' any
// run of them. A hit covers whole clusters: from its first letter to the
// last mark of its last one.
#pragma once

#include <cstdint>
#include <string>

#include "content/logical_record.h"
#include "search/find_in_text.h"

// The stored search string (visual order, letter codes) in reading order.
std::u16string ReadingPattern(const std::uint8_t* pattern, std::int32_t patternLength);

// The first hit whose first byte is at or after `from` (an offset into the
// article text), or none.
TextHit FindInLogicalRecord(const std::uint8_t* text, const LogicalRecord& record,
                            const std::u16string& pattern, std::uint32_t from);
