#include "search/hit_context.h"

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

}  // namespace

std::u16string ReadingOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style) {
    if (count <= 0) {
        return {};
    }
    if (IsLogicalForm(style)) {
        return LogicalStretchText(bytes, count);
    }
    const bool visual = IsVisualOrder(style);
    DisplayConverter converter;
    converter.mode = visual ? LetterBaseUnicode : LetterBaseStored;
    // Reverse, for the conversion only, turns visual order into reading order.
    const std::uint32_t flags = appState.settings.flags;
    appState.settings.flags = visual ? flags | FlagReverse : flags & ~FlagReverse;
    std::int32_t converted = 0;
    const char16_t* text = ToDisplayText(bytes, &converter, count, &converted);
    appState.settings.flags = flags;
    return text != nullptr ? std::u16string(text, static_cast<std::size_t>(converted))
                           : std::u16string();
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

std::u16string ContextText(const std::string& pool, const StoredContext& context) {
    const std::size_t size =
        std::size_t{context.below} + context.hitLow + context.hitHigh + context.above;
    if (context.start > pool.size() || pool.size() - context.start < size || context.hitLow == 0) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pool.data()) + context.start;
    auto read = [&](std::uint32_t from, std::uint8_t count) {
        return ReadingOrderText(bytes + from, count, context.style);
    };
    const std::uint32_t hitLow = context.below;
    const std::uint32_t hitHigh = hitLow + context.hitLow;
    const std::uint32_t above = hitHigh + context.hitHigh;
    const bool visual = IsVisualOrder(context.style);
    // Visual order: the reading order runs from the high end down.
    std::u16string matched = read(hitLow, context.hitLow);
    if (context.hitHigh > 0) {
        const std::u16string highEnd = read(hitHigh, context.hitHigh);
        matched = visual ? highEnd + ContextCutMark + matched : matched + ContextCutMark + highEnd;
    }
    std::u16string text;
    if (visual ? context.cutAbove : context.cutBelow) {
        text += ContextCutMark;
    }
    text += read(visual ? above : 0, visual ? context.above : context.below);
    text += HitOpenMark + matched + HitCloseMark;
    text += read(visual ? 0 : above, visual ? context.below : context.above);
    if (visual ? context.cutBelow : context.cutAbove) {
        text += ContextCutMark;
    }
    return text;
}

std::u16string ArticleTitle(const ArticleText& text) {
    const ArticleHeadings headings = ReadArticleHeadings(text);
    for (const auto& record : {headings.heading, headings.upper}) {
        if (record && record->textLength > 0) {
            return ReadingOrderText(text.data() + record->textOffset, record->textLength,
                                    record->style);
        }
    }
    return {};
}
