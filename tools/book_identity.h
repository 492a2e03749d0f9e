// The book's identity as its source declares it (@title, @short-title,
// @publisher, @version, @copyright), its checks, and the header that bookc
// generates from it for the reader's build.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/diagnostic.h"

enum class IdentityField { Title, ShortTitle, Publisher, Version, Copyright };
inline constexpr std::size_t IdentityFieldCount = 5;

struct SourceIdentity {
    std::array<std::u32string, IdentityFieldCount> texts;
    std::array<int, IdentityFieldCount> lines{};  // 0: not declared

    const std::u32string& Text(IdentityField field) const {
        return texts[static_cast<std::size_t>(field)];
    }
};

// The article numbers a book can have: the table of contents keeps an
// article's number in 14 bits.
inline constexpr int MaxBookArticles = 16383;

// The field a directive name declares ("title", "short-title", ...).
std::optional<IdentityField> IdentityDirective(std::string_view name);

// The directive's name without its "@".
std::string_view IdentityDirectiveName(IdentityField field);

// Why `text` cannot be the field's value, or nothing when it can.
std::optional<std::string> IdentityFault(IdentityField field, std::u32string_view text);

// One fault per field the source never declared, at line 1.
void CheckIdentityDeclared(const SourceIdentity& identity, std::vector<Diagnostic>& errors);

// The generated header (macros for the resource script and the entry point).
std::string IdentityHeader(const SourceIdentity& identity, int articleCount,
                           std::string_view sourceName);

inline constexpr char IdentityHeaderName[] = "book_identity_generated.h";
