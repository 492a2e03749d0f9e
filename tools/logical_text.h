// The logical form of a text record: the reading order itself, in UTF-8,
// for what the visual-order form cannot show as it is written (marks, other
// scripts, small Latin letters, numbers with points and dashes). The record's
// bytes are described in docs/bookc.md and read by content/logical_record.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/stored_text.h"

// The first character that no record can hold (a control, a noncharacter, a
// line or paragraph separator, one beyond U+FFFF), naming it.
std::optional<Unstorable> FindUnholdable(std::u32string_view reading);

// Whether the described record of that order shows `reading` exactly as the
// bidirectional algorithm lays it out in a right-to-left paragraph (visual
// order) or as written (logical order): every character is one it holds, and
// its fixed reversal gives the same order and the same mirrored brackets.
bool HoldsExactly(std::u32string_view reading, TextOrder order);

// The logical-form record of a paragraph whose described record would have
// `style` and `layout`; `reading` is its text (with the leading space of a
// continuation).
std::string LogicalRecordBytes(std::uint8_t style, std::uint8_t layout,
                               std::u32string_view reading);

// The style byte and title of a table-of-contents entry whose title the
// visual-order form cannot hold: the marked style (LogicalFormMark with the
// entry's shown and open bits), then the entry's own style and the title's
// reading order in UTF-8; the zero byte after it is the caller's.
std::string LogicalTitleBytes(std::uint8_t style, std::u32string_view title);
