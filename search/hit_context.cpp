#include "search/hit_context.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/app_state.h"
#include "content/logical_record.h"
#include "view/article_headings.h"
#include "view/display_converter.h"

namespace {

// A logical-form record's style has the bit too, but its text is in
// reading order.
bool IsVisualOrder(std::uint8_t style) {
    return (style & StyleVisualOrder) != 0 && !IsLogicalForm(style);
}

// A kept stretch of a logical-form text as UTF-16: a character cut by either
// end of the stretch is left out.
std::u16string LogicalStretchText(const std::uint8_t* bytes, std::int32_t count) {
    std::int32_t from = 0;
    while (from < count && (bytes[from] & 0xC0) == 0x80) {
        ++from;
    }
    std::u16string units(static_cast<std::size_t>(count - from), u'\0');
    units.resize(DecodeLogicalText(bytes + from, static_cast<std::size_t>(count - from),
                                   units.data(), nullptr));
    return units;
}

// A stretch of one record's text: bytes [from, to), and whether the record
// goes on beyond it on the side that was cut.
struct Stretch {
    std::uint32_t from;
    std::uint32_t to;
    bool cut;
};

// The bytes below the hit, down to `start` at most; a word cut at the low
// end is dropped when a space lies inside the stretch.
Stretch LowSide(const std::uint8_t* bytes, std::uint32_t start, std::uint32_t hitStart) {
    std::uint32_t from = hitStart - start > ContextReach ? hitStart - ContextReach : start;
    const bool cut = from > start;
    if (cut && bytes[from - 1] != ' ') {
        std::uint32_t space = from;
        while (space < hitStart && bytes[space] != ' ') {
            ++space;
        }
        if (space < hitStart) {
            from = space + 1;
        }
    }
    return {from, hitStart, cut};
}

// The bytes above the hit, up to `end` (the terminator) at most.
Stretch HighSide(const std::uint8_t* bytes, std::uint32_t hitEnd, std::uint32_t end) {
    std::uint32_t to = end - hitEnd > ContextReach ? hitEnd + ContextReach : end;
    const bool cut = to < end;
    if (cut && bytes[to] != ' ') {
        std::uint32_t space = to;
        while (space > hitEnd && bytes[space - 1] != ' ') {
            --space;
        }
        if (space > hitEnd) {
            to = space - 1;
        }
    }
    return {hitEnd, to, cut};
}

// The row of a text drawn as `drawn`: a visual-order text is read from
// right to left, so its reading order is the drawn text turned with
// MirrorReverse (runs of digits and Latin letters kept in their order), and
// each character's place before the turn says whether it is in the hit.
RowText RowFromDrawn(std::u16string drawn, TextSpan drawnHit, bool visual) {
    RowText row;
    row.text = drawn;
    row.drawn = std::move(drawn);
    row.drawnHit = drawnHit;
    const auto length = static_cast<std::int32_t>(row.text.size());
    std::vector<std::int32_t> source(row.text.size());
    if (visual) {
        MirrorReverse(row.text.data(), length);
        MirrorReverseSources(row.text.data(), length, source.data());
    } else {
        for (std::int32_t i = 0; i < length; ++i) {
            source[static_cast<std::size_t>(i)] = i;
        }
    }
    for (std::int32_t i = 0; i < length; ++i) {
        const auto from = static_cast<std::uint32_t>(source[static_cast<std::size_t>(i)]);
        if (from < drawnHit.from || from >= drawnHit.to) {
            continue;
        }
        const auto at = static_cast<std::uint32_t>(i);
        if (!row.hit.empty() && row.hit.back().to == at) {
            row.hit.back().to = at + 1;
        } else {
            row.hit.push_back({at, at + 1});
        }
    }
    return row;
}

// The row of a logical-form text, `reading` with the hit at `hit`: the list
// draws its glyphs in the order given, so the drawn text is the reading
// order turned as a visual-order text is (runs of digits and Latin letters
// kept in their order). The hit is drawn as one stretch: the drawn
// characters from the first to the last of the hit's, and the row's hit in
// reading order is what that stretch holds.
RowText RowFromLogical(std::u16string reading, TextSpan hit) {
    std::u16string drawn = reading;
    const auto length = static_cast<std::int32_t>(drawn.size());
    std::vector<std::int32_t> source(drawn.size());
    MirrorReverse(drawn.data(), length);
    MirrorReverseSources(drawn.data(), length, source.data());
    TextSpan drawnHit;
    bool found = false;
    for (std::int32_t i = 0; i < length; ++i) {
        const auto from = static_cast<std::uint32_t>(source[static_cast<std::size_t>(i)]);
        if (from < hit.from || from >= hit.to) {
            continue;
        }
        const auto at = static_cast<std::uint32_t>(i);
        drawnHit = found ? TextSpan{drawnHit.from, at + 1} : TextSpan{at, at + 1};
        found = true;
    }
    return RowFromDrawn(std::move(drawn), drawnHit, true);
}

// A logical-form context: each part read on its own (a character cut by a
// part's end is left out), in reading order, which is the stored order.
RowText LogicalContextRow(const std::uint8_t* bytes, const StoredContext& context) {
    auto read = [&](std::uint32_t from, std::uint8_t count) {
        return LogicalStretchText(bytes + from, count);
    };
    const std::uint32_t hitLow = context.below;
    const std::uint32_t hitHigh = hitLow + context.hitLow;
    const std::uint32_t above = hitHigh + context.hitHigh;
    std::u16string text;
    if (context.cutBelow) {
        text += ContextCutMark;
    }
    text += read(0, context.below);
    TextSpan hit;
    hit.from = static_cast<std::uint32_t>(text.size());
    text += read(hitLow, context.hitLow);
    if (context.hitHigh > 0) {
        text += ContextCutMark;
        text += read(hitHigh, context.hitHigh);
    }
    hit.to = static_cast<std::uint32_t>(text.size());
    text += read(above, context.above);
    if (context.cutAbove) {
        text += ContextCutMark;
    }
    return RowFromLogical(std::move(text), hit);
}

}  // namespace

std::u16string DrawnOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style) {
    if (count <= 0) {
        return {};
    }
    if (IsLogicalForm(style)) {
        return LogicalStretchText(bytes, count);
    }
    // As the display conversion gives it with Reverse off, without the
    // settings: the walk's workers make titles too.
    const bool visual = IsVisualOrder(style);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && bytes[i] != 0; ++i) {
        const std::uint8_t byte = bytes[i];
        if (visual && byte >= FirstLetterCode && byte <= LastLetterCode) {
            text.push_back(static_cast<char16_t>(LetterBaseUnicode + (byte - FirstLetterCode)));
        } else if (visual && byte == StoredBraceCode) {
            text.push_back(u'{');
        } else {
            text.push_back(byte);
        }
    }
    return text;
}

std::u16string ReadingOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style) {
    return RowFromDrawn(DrawnOrderText(bytes, count, style), {}, IsVisualOrder(style)).text;
}

StoredContext KeepContext(const ArticleText& text, const ParagraphRecord& record,
                          const TextHit& hit, std::string* pool) {
    const std::uint8_t* bytes = text.data();
    std::uint32_t start = record.textOffset;
    std::uint32_t end = start + record.textLength;
    if (const auto logical = ReadLogicalRecord(bytes, record)) {
        start = logical->textOffset;
        end = start + logical->textLength;
    }
    StoredContext kept;
    kept.start = static_cast<std::uint32_t>(pool->size());
    kept.style = record.style;
    if (!text || !hit || hit.length == 0 || hit.position < start ||
        hit.position - hit.length + 1 < start || hit.position >= end) {
        return kept;
    }
    const std::uint32_t hitStart = hit.position - hit.length + 1;
    const Stretch low = LowSide(bytes, start, hitStart);
    const Stretch high = HighSide(bytes, hit.position + 1, end);
    auto keep = [&](std::uint32_t from, std::uint32_t to) {
        pool->append(reinterpret_cast<const char*>(bytes) + from, to - from);
        return static_cast<std::uint8_t>(to - from);
    };
    kept.below = keep(low.from, low.to);
    if (hit.length > 2 * HitEndReach) {
        kept.hitLow = keep(hitStart, hitStart + HitEndReach);
        kept.hitHigh = keep(hit.position + 1 - HitEndReach, hit.position + 1);
    } else {
        kept.hitLow = keep(hitStart, hit.position + 1);
    }
    kept.above = keep(high.from, high.to);
    kept.cutBelow = low.cut;
    kept.cutAbove = high.cut;
    return kept;
}

RowText ContextRow(const std::string& pool, const StoredContext& context) {
    const std::size_t size =
        std::size_t{context.below} + context.hitLow + context.hitHigh + context.above;
    if (context.start > pool.size() || pool.size() - context.start < size || context.hitLow == 0) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pool.data()) + context.start;
    if (IsLogicalForm(context.style)) {
        return LogicalContextRow(bytes, context);
    }
    // The whole stretch in one conversion; each part is a stretch of it.
    const std::u16string stored =
        DrawnOrderText(bytes, static_cast<std::int32_t>(size), context.style);
    std::size_t at = 0;
    auto take = [&](std::size_t count) {
        const std::size_t from = std::min(at, stored.size());
        at += count;
        return std::u16string_view(stored).substr(from, count);
    };
    // Stored order, low end first, as drawn from left to right.
    std::u16string drawn;
    if (context.cutBelow) {
        drawn += ContextCutMark;
    }
    drawn += take(context.below);
    TextSpan hit;
    hit.from = static_cast<std::uint32_t>(drawn.size());
    drawn += take(context.hitLow);
    if (context.hitHigh > 0) {
        drawn += ContextCutMark;
        drawn += take(context.hitHigh);
    }
    hit.to = static_cast<std::uint32_t>(drawn.size());
    drawn += take(context.above);
    if (context.cutAbove) {
        drawn += ContextCutMark;
    }
    return RowFromDrawn(std::move(drawn), hit, IsVisualOrder(context.style));
}

RowText TitleRow(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style) {
    if (IsLogicalForm(style)) {
        return RowFromLogical(LogicalStretchText(bytes, count), {});
    }
    return RowFromDrawn(DrawnOrderText(bytes, count, style), {}, IsVisualOrder(style));
}

RowText ArticleTitleRow(const ArticleText& text) {
    const ArticleHeadings headings = ReadArticleHeadings(text);
    for (const auto& record : {headings.heading, headings.upper}) {
        if (record && record->textLength > 0) {
            return TitleRow(text.data() + record->textOffset, record->textLength, record->style);
        }
    }
    return {};
}
