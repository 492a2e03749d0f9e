// What the "Highlights and Notes" window shows and copies, platform-free:
// one row per highlight in book order, then one for the damaged values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/article_text.h"

#include "notes/highlight_store.h"

inline constexpr char16_t NotFoundText[] = u"not found in this version";
inline constexpr std::size_t PassageCellUnits = 80;

struct HighlightRow {
    std::u16string title;    // the article's heading
    std::u16string passage;  // in reading order, cut to a line
    std::u16string note;     // its first line
    std::u16string colour;   // "Yellow", "Green", "Blue", "Pink"
    std::u16string date;     // "YYYY-MM-DD", UTC
};

// The texts of articles and their headings for the rows: each heading made
// once and kept (it is short), the last few texts kept, the least recently
// used one given up, so that a list of every highlight in the book never
// holds the whole book. Rows come in book order: an article is loaded again
// only when the reader goes back to it.
class ArticleTexts {
  public:
    static constexpr std::size_t KeptTexts = 4;

    // Valid until the next call of Text or Title.
    const ArticleText* Text(std::uint16_t article);
    const std::u16string& Title(std::uint16_t article);

  private:
    struct Kept {
        std::uint16_t article;
        std::uint64_t used;
        std::unique_ptr<ArticleText> text;
    };
    std::vector<Kept> texts_;
    std::uint64_t uses_ = 0;
    std::vector<std::u16string> titles_;  // by article; made when first asked
    std::vector<bool> titled_;
};

// "YYYY-MM-DD" of seconds since 1970 (UTC).
std::u16string DateOf(std::uint64_t seconds);

// The row of a kept highlight; one not found says so as its passage.
HighlightRow RowOf(const KeptHighlight& kept, ArticleTexts& texts);

// The rows as the list view asks for them, cell by cell: the row of the
// last highlight asked for is kept, so its five cells make it once.
class HighlightRows {
  public:
    const HighlightRow& Row(const KeptHighlight& kept);
    // After a change of the store: a kept row may be stale.
    void Forget() { hasLast_ = false; }
    ArticleTexts& Texts() { return texts_; }

  private:
    ArticleTexts texts_;
    bool hasLast_ = false;
    KeptHighlight lastKept_;
    HighlightRow last_;
};

// The row that stands for `damaged` values that could not be read.
HighlightRow DamagedRow(std::size_t damaged);

// Copy All's text: each highlight's whole passage, its note and its source
// ("article title, BOOK TITLE"), separated by a blank line, in book order.
std::u16string CopiedHighlights(const std::vector<const KeptHighlight*>& highlights,
                                ArticleTexts& texts, const std::u16string& bookTitle);

// Copy All's text as the clipboard's HTML fragment (UTF-8): one right-to-left
// block, a paragraph for each line, the text escaped.
std::string HighlightsHtmlFragment(const std::u16string& text);
