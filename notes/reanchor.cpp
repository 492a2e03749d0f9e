/*
 * Finds a highlight's passage again by comparing its quote with article bytes put in reading
 * order. ReadingBytes prepares those bytes and QuoteOf cuts a quote from them, so the two sides
 * compare byte for byte. AnchorInArticle tries the old place, then the nearest occurrence;
 * AnchorInBook starts there and widens the search to the other articles. A highlight that is not
 * found is left unchanged.
 */
#include "notes/reanchor.h"

#include <algorithm>

#include "content/paragraph_records.h"

std::vector<std::uint8_t> ReadingBytes(const ArticleText& text) {
    if (!text) {
        return {};
    }
    std::vector<std::uint8_t> reading(text.data(), text.data() + text.length);
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        if ((record->style & StyleVisualOrder) != 0) {
            auto first = reading.begin() + record->textOffset;
            // Reversed within its own range, so the total length and the offsets of other records
            // stay the same.
            std::reverse(first, first + record->textLength);
        }
    }
    return reading;
}

std::vector<std::uint8_t> QuoteOf(const std::vector<std::uint8_t>& reading, std::uint16_t start,
                                  std::uint16_t end) {
    if (start >= end || end > reading.size()) {
        return {};
    }
    // A passage [100, 200) gives its first 48 bytes, [100, 110) all 10.
    const std::size_t count = std::min<std::size_t>(end - start, MaxQuoteBytes);
    return {reading.begin() + start, reading.begin() + start + count};
}

namespace {

bool QuoteAt(const std::vector<std::uint8_t>& reading, const std::vector<std::uint8_t>& quote,
             std::size_t at) {
    // Testing `at` first keeps the subtraction from wrapping below zero.
    return !quote.empty() && at <= reading.size() && quote.size() <= reading.size() - at &&
           std::equal(quote.begin(), quote.end(), reading.begin() + at);
}

// The occurrence of the quote nearest to `near`, or reading.size().
std::size_t NearestQuote(const std::vector<std::uint8_t>& reading,
                         const std::vector<std::uint8_t>& quote, std::size_t near) {
    // The size doubles as "not found", since a non-empty quote cannot start at the end.
    std::size_t best = reading.size();
    std::size_t bestDistance = SIZE_MAX;
    if (quote.empty()) {
        return best;
    }
    for (auto it = reading.begin();;) {
        it = std::search(it, reading.end(), quote.begin(), quote.end());
        if (it == reading.end()) {
            break;
        }
        const std::size_t at = static_cast<std::size_t>(it - reading.begin());
        const std::size_t distance = at > near ? at - near : near - at;
        // Strictly less, so the earlier of two equally near places wins: with `near` at 50, 40 is
        // kept over 60.
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
        if (at > near) {
            break;  // later ones are only farther
        }
        // Steps one byte, not a whole quote, so overlapping occurrences are seen too.
        ++it;
    }
    return best;
}

void MoveTo(Highlight& h, std::size_t at, std::size_t textSize) {
    // Taken before start is overwritten. A highlight [90, 120) moved to 95 in a text of 110 bytes
    // becomes [95, 110).
    const std::size_t length = static_cast<std::size_t>(h.end - h.start);
    h.start = static_cast<std::uint16_t>(at);
    h.end = static_cast<std::uint16_t>(std::min(at + length, textSize));
}

}  // namespace

Anchoring AnchorInArticle(Highlight& h, const std::vector<std::uint8_t>& reading) {
    // If the quote still stands but the end lies past the text, this fails; the search then finds
    // the same start and MoveTo cuts the end.
    if (h.end <= reading.size() && QuoteAt(reading, h.quote, h.start)) {
        return Anchoring::InPlace;
    }
    const std::size_t at = NearestQuote(reading, h.quote, h.start);
    if (at >= reading.size()) {
        return Anchoring::NotFound;
    }
    MoveTo(h, at, reading.size());
    return Anchoring::Moved;
}

Anchoring AnchorInBook(Highlight& h, BookReadings& book) {
    // An article that cannot be had is treated like one without the quote, and the search goes on.
    if (const auto* own = book.Reading(h.article)) {
        const Anchoring inOwn = AnchorInArticle(h, *own);
        if (inOwn != Anchoring::NotFound) {
            return inOwn;
        }
    }
    const std::uint16_t count = book.ArticleCount();
    // Wider than the 16-bit count, so the loop also ends when count is 65,535.
    for (std::uint32_t article = 1; article <= count; ++article) {
        if (article == h.article) {
            continue;
        }
        const auto* reading = book.Reading(static_cast<std::uint16_t>(article));
        if (reading == nullptr) {
            continue;
        }
        // Searching near 0 gives the first occurrence, as the old offset means nothing in another
        // article.
        const std::size_t at = NearestQuote(*reading, h.quote, 0);
        if (at < reading->size()) {
            h.article = static_cast<std::uint16_t>(article);
            MoveTo(h, at, reading->size());
            return Anchoring::Moved;
        }
    }
    return Anchoring::NotFound;
}
