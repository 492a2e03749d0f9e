/*
 * Turns kept highlights into the text that the list shows and the clipboard gets. Rows and copied
 * text both draw on an ArticleTexts: passages are read from a loaded article, and headings come
 * from the same load and are remembered. The HTML fragment is built from the finished copied text,
 * not from the highlights, so a change to the line layout in CopiedHighlights shows in both
 * formats.
 */
#include "app/highlights_list.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "access/reading_text.h"
#include "app/highlights.h"
#include "content/load_article.h"
#include "view/text_view.h"

// An article that fails to load is kept as well, with null bytes, so it is not loaded again while
// its entry lasts. Callers get null for it.
const ArticleText* ArticleTexts::Text(std::uint16_t article) {
    ++uses_;
    for (Kept& kept : texts_) {
        if (kept.article == article) {
            kept.used = uses_;
            return kept.text->bytes ? kept.text.get() : nullptr;
        }
    }
    // The old text goes before the new one is loaded, so no more than KeptTexts are held. With use
    // numbers 7, 3, 9 and 5 the entry numbered 3 is dropped, and pointers to its text die with it.
    if (texts_.size() >= KeptTexts) {
        const auto oldest =
            std::min_element(texts_.begin(), texts_.end(),
                             [](const Kept& a, const Kept& b) { return a.used < b.used; });
        texts_.erase(oldest);
    }
    texts_.push_back(
        {article, uses_, std::make_unique<ArticleText>(LoadArticle(article, nullptr))});
    const ArticleText* text = texts_.back().text.get();
    return text->bytes ? text : nullptr;
}

const std::u16string& ArticleTexts::Title(std::uint16_t article) {
    if (article >= titles_.size()) {
        titles_.resize(std::size_t{article} + 1);
        titled_.resize(std::size_t{article} + 1, false);
    }
    if (!titled_[article]) {
        // Marked before the load, so an article without a text or heading keeps an empty title and
        // is not tried again.
        titled_[article] = true;
        const ArticleText* text = Text(article);
        const auto heading = text != nullptr ? ArticleHeading(*text) : std::nullopt;
        if (heading) {
            titles_[article] = TrimSpaces(ReadingText(text->data() + heading->textOffset,
                                                      heading->textLength, heading->style));
        }
    }
    return titles_[article];
}

// Years are counted from 1 March, which puts the leap day last. For 0 seconds: days 719468, era 4,
// dayOfEra 135080, yearOfEra 369, dayOfYear 306, mp 10, so day 1, month 1 and year 369 + 1600 + 1,
// giving 1970-01-01.
std::u16string DateOf(std::uint64_t seconds) {
    // Days to a civil date (proleptic Gregorian), eras of 400 years.
    const std::int64_t days = static_cast<std::int64_t>(seconds / 86400) + 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::u16string out;
    // Fills the digits from the right over a string of zeros, so put(7, 2) appends "07".
    auto put = [&out](std::int64_t value, int digits) {
        std::u16string part(static_cast<std::size_t>(digits), u'0');
        for (int i = digits - 1; i >= 0 && value > 0; --i, value /= 10) {
            part[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
        }
        out += part;
    };
    put(year, 4);
    out += u'-';
    put(month, 2);
    out += u'-';
    put(day, 2);
    return out;
}

namespace {

const char16_t* const ColourNames[HighlightColourCount] = {u"Yellow", u"Green", u"Blue", u"Pink"};

std::u16string FirstLine(const std::u16string& note) {
    // Without a line break, end is npos and substr returns the whole note.
    const std::size_t end = note.find_first_of(u"\r\n");
    return note.substr(0, end);
}

std::u16string WholePassage(const KeptHighlight& kept, ArticleTexts& texts) {
    const Highlight& h = kept.highlight;
    const ArticleText* text = kept.found ? texts.Text(h.article) : nullptr;
    if (text == nullptr) {
        return NotFoundText;
    }
    // A highlight's end is one past its last place, while PassageText takes the last place itself:
    // start 10 and end 15 read places 10 to 14.
    return PassageText(*text, {h.start, static_cast<std::uint16_t>(h.end - 1)});
}

}  // namespace

HighlightRow RowOf(const KeptHighlight& kept, ArticleTexts& texts) {
    const Highlight& h = kept.highlight;
    HighlightRow row;
    row.title = texts.Title(h.article);
    row.passage = WholePassage(kept, texts);
    // The ellipsis counts towards the limit: a passage of 81 units becomes 79 units and the
    // ellipsis, 80 in all.
    if (row.passage.size() > PassageCellUnits) {
        row.passage = row.passage.substr(0, PassageCellUnits - 1) + u"\u2026";
    }
    row.note = FirstLine(h.note);
    // The remainder keeps the index inside the table whatever colour value was stored.
    row.colour = ColourNames[h.colour % HighlightColourCount];
    row.date = DateOf(h.time);
    return row;
}

const HighlightRow& HighlightRows::Row(const KeptHighlight& kept) {
    // The whole highlight is compared, not just its slot, so an edited note or colour under the
    // same slot builds a new row.
    if (!hasLast_ || kept.slot != lastKept_.slot || kept.found != lastKept_.found ||
        !(kept.highlight == lastKept_.highlight)) {
        last_ = RowOf(kept, texts_);
        lastKept_ = kept;
        hasLast_ = true;
    }
    return last_;
}

HighlightRow DamagedRow(std::size_t damaged) {
    HighlightRow row;
    std::u16string count;
    // The test for an empty count lets 0 come out as "0". For 12 the loop puts in 2, then 1 in
    // front of it.
    for (std::size_t n = damaged; n > 0 || count.empty(); n /= 10) {
        count.insert(count.begin(), static_cast<char16_t>(u'0' + n % 10));
    }
    row.passage = count + (damaged == 1 ? u" damaged value" : u" damaged values");
    return row;
}

std::u16string CopiedHighlights(const std::vector<const KeptHighlight*>& highlights,
                                ArticleTexts& texts, const std::u16string& bookTitle) {
    std::u16string out;
    for (const KeptHighlight* kept : highlights) {
        // The list window passes null for a selected row that has no highlight, such as the row
        // for damaged values.
        if (kept == nullptr) {
            continue;
        }
        if (!out.empty()) {
            out += u"\r\n";
        }
        // The passage is copied into out before Title is called, because Title may load another
        // text and drop this one.
        out += WholePassage(*kept, texts);
        out += u"\r\n";
        if (!kept->highlight.note.empty()) {
            out += kept->highlight.note + u"\r\n";
        }
        out += u'(';
        out += texts.Title(kept->highlight.article);
        out += u", ";
        out += bookTitle;
        out += u")\r\n";
    }
    return out;
}

namespace {

// Expects a code point, not half of a surrogate pair; the caller joins pairs first. U+05D0 takes
// the two-byte branch and gives D7 90.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string HighlightsHtmlFragment(const std::u16string& text) {
    std::string out = "<div dir=\"rtl\">";
    std::string line;
    auto endLine = [&]() {
        // An empty line gets a no-break space, since an empty paragraph would collapse and the gap
        // between highlights would be lost.
        out += line.empty() ? "<p dir=\"rtl\">&nbsp;</p>" : "<p dir=\"rtl\">" + line + "</p>";
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // The CR of a CRLF is skipped and its LF ends the line, so the pair makes one paragraph,
        // not two.
        if (code == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        if (code == u'\r' || code == u'\n') {
            endLine();
            continue;
        }
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the second half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;  // a lone surrogate
        }
        switch (code) {
            case U'&':
                line += "&amp;";
                break;
            case U'<':
                line += "&lt;";
                break;
            case U'>':
                line += "&gt;";
                break;
            case U'"':
                line += "&quot;";
                break;
            default:
                AppendUtf8(line, code);
        }
    }
    // Text that ends in a line break has already closed its last paragraph, so no empty one is
    // added here.
    if (!line.empty()) {
        endLine();
    }
    out += "</div>";
    return out;
}
