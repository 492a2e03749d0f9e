// UTF-8 to code points and back, for the book source and the dump.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes `text`; on a malformed sequence returns false and sets `badOffset`
// to the byte offset where it starts. Overlong forms and surrogates are faults.
bool DecodeUtf8(std::string_view text, std::u32string& out, std::size_t& badOffset);

void AppendUtf8(std::string& out, char32_t code);
std::string EncodeUtf8(std::u32string_view text);
