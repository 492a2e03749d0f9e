// The search's matcher and its walk over article records, on arbitrary
// texts, patterns and limits: no read outside the stretch or the text, and
// every hit lies where it says; Find All's collector meets the hits that
// Search Again's steps meet, in the same order, each with its context. The
// text cut into a small book: the walk on worker threads gives Find All's
// list of the walk one article after another (hits, order, contexts, the
// cap), and Search Again on the workers takes the steps of the walk one
// article after another. A pattern may hold marks (the first byte's top
// bit): its bytes then give a reading-order text of letters and Hebrew marks,
// matched with its marks, and its stored form without them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/article_display.h"
#include "app/current_article.h"
#include "base/app_state.h"
#include "base/book_identity.h"
#include "content/article_text.h"
#include "content/load_article.h"
#include "content/resource_source.h"
#include "search/find_all.h"
#include "search/find_in_text.h"
#include "search/match_backward.h"
#include "search/search_next.h"
#include "search/search_position.h"
#include "search/search_shell.h"
#include "search/stored_text.h"
#include "tests/native/support/recording_shell.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/scoped_article_count.h"
#include "tests/native/support/test_surface.h"
#include "view/text_view.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The stretch alone, in a block of exactly its size.
void FuzzMatchBackward(const std::uint8_t* pattern, std::int32_t patternLength,
                       const std::uint8_t* bytes, std::size_t size, std::uint32_t split) {
    if (size == 0 || patternLength == 0) {
        return;
    }
    const std::vector<std::uint8_t> stretch(bytes, bytes + size);
    const auto last = static_cast<std::uint32_t>(size - 1);
    const std::uint32_t first = split % static_cast<std::uint32_t>(size);
    const BackwardMatch match = MatchBackward(stretch.data(), first, pattern, patternLength, last);
    if (match.found) {
        Check(match.end >= first && match.end <= last);
        Check(match.length >= 1 && match.length <= match.end - first + 1);
        Check(stretch[match.end] == pattern[patternLength - 1]);
    }
}

// A row's two orders hold the same characters, the hit one span of the
// drawn text and as many characters, in order, in the reading one.
void CheckRow(const RowText& shown) {
    Check(!shown.text.empty() && shown.text.size() == shown.drawn.size());
    Check(shown.drawnHit.from < shown.drawnHit.to && shown.drawnHit.to <= shown.drawn.size());
    std::u16string sorted = shown.text;
    std::u16string drawn = shown.drawn;
    std::uint32_t count = 0;
    std::uint32_t after = 0;
    for (const TextSpan& span : shown.hit) {
        Check(span.from >= after && span.from < span.to && span.to <= shown.text.size());
        count += span.to - span.from;
        after = span.to + 1;  // spans that touch would be one
    }
    Check(count == shown.drawnHit.to - shown.drawnHit.from);
    // Brackets are exchanged between the orders; the rest is a permutation.
    for (std::u16string* text : {&sorted, &drawn}) {
        for (char16_t& c : *text) {
            c = c == u')' ? u'(' : c == u']' ? u'[' : c == u'}' ? u'{' : c;
        }
        std::sort(text->begin(), text->end());
    }
    Check(sorted == drawn);
}

// The collector's first hits against FindInText stepped on with
// LimitAfterHit from limit 0 (also on a last record cut by the end of the
// data, where those steps once found the record again).
void FuzzCollect(const ArticleText& text, const std::uint8_t* pattern, std::int32_t patternLength,
                 std::u16string_view marked) {
    constexpr std::size_t Cap = 64;
    FoundHits found;
    CollectHitsInText(text, 1, pattern, patternLength, Cap, &found, marked);
    Check(found.hits.size() <= Cap);
    std::uint32_t limit = 0;
    for (const FoundHit& row : found.hits) {
        const StoredContext& kept = row.context;
        Check(row.hit.position < text.length && row.hit.length <= row.hit.position);
        Check(std::size_t{kept.start} + kept.below + kept.hitLow + kept.hitHigh + kept.above <=
              found.contextBytes.size());
        Check(kept.hitLow > 0);
        CheckRow(found.Context(row));
        const TextHit step = FindInText(text, limit, pattern, patternLength, marked);
        Check(step.position == row.hit.position && step.length == row.hit.length);
        limit = LimitAfterHit(text, step.position - step.length + 1);
    }
    if (!found.stopped) {
        Check(!FindInText(text, limit, pattern, patternLength, marked));
    }
}

// The rest as an article text, laid out as UnCompress returns it.
void FuzzFindInText(const std::uint8_t* pattern, std::int32_t patternLength,
                    std::u16string_view marked, const std::uint8_t* bytes, std::size_t size,
                    std::uint32_t limit) {
    const std::size_t length = std::min<std::size_t>(size, 0xFFFF);
    ArticleText text;
    auto* block = static_cast<std::uint8_t*>(std::calloc(length + 2, 1));
    std::memcpy(block, bytes, length);
    text.bytes.reset(block);
    text.length = static_cast<std::uint16_t>(length);
    const TextHit hit = FindInText(text, limit, pattern, patternLength, marked);
    if (hit) {
        Check(hit.position < text.length);
        Check(hit.length >= 1 && hit.length <= hit.position - 1);
        const std::uint32_t after = LimitAfterHit(text, hit.position - hit.length + 1);
        // Search Again moves on: never the same hit twice in a row.
        const TextHit next = FindInText(text, after, pattern, patternLength, marked);
        Check(!next || next.position != hit.position);
    }
    FuzzCollect(text, pattern, patternLength, marked);
}

FoundHits FindAllOneByOne(const std::uint8_t* searchString, std::size_t cap,
                          std::u16string_view marked) {
    FoundHits found;
    const std::int32_t length = PatternLength(searchString);
    for (int article = 1; length > 0 && article <= LastArticle(); ++article) {
        const ArticleText text = LoadArticle(article, nullptr);
        if (text && !CollectHitsInText(text, static_cast<std::uint16_t>(article), searchString,
                                       length, cap, &found, marked)) {
            break;
        }
    }
    return found;
}

void CheckSameList(const FoundHits& walked, const FoundHits& expected) {
    Check(walked.hits.size() == expected.hits.size() && walked.stopped == expected.stopped &&
          !walked.stoppedByReader && walked.contextBytes == expected.contextBytes &&
          walked.articles.size() == expected.articles.size());
    for (std::size_t i = 0; i < walked.hits.size(); ++i) {
        const FoundHit& a = walked.hits[i];
        const FoundHit& b = expected.hits[i];
        Check(a.article == b.article && a.articleIndex == b.articleIndex &&
              a.hit.position == b.hit.position && a.hit.length == b.hit.length &&
              a.context.start == b.context.start && walked.Context(a) == expected.Context(b));
    }
    for (std::size_t i = 0; i < walked.articles.size(); ++i) {
        Check(walked.articles[i].article == expected.articles[i].article &&
              walked.articles[i].title == expected.articles[i].title);
    }
}

// Search Again as it was before the workers: the current article from the
// reading point, the following articles one after another, then the
// current article whole; the hit shown.
int SearchNextOneByOne() {
    TextView* view = appState.screenView;
    TextHit hit;
    if (view->text) {
        hit = FindInText(view->text, SearchStart(*view));
    }
    const int last = LastArticle();
    std::uint16_t current = appState.settings.currentArticle;
    if (current > last) {
        current = 0;
    }
    for (int article = current; !hit;) {
        if (current == 0 && article == last) {
            break;
        }
        article = article >= last ? 1 : article + 1;
        if (article == current) {
            break;
        }
        ArticleText text = LoadArticle(article, nullptr);
        const TextHit found = text ? FindInText(text, 0) : TextHit{};
        if (found && LayoutArticle(view, &text, true) == 0) {
            appState.settings.currentArticle = static_cast<std::uint16_t>(article);
            hit = found;
        }
    }
    if (!hit && view->text) {
        hit = FindInText(view->text, 0);
    }
    if (!hit) {
        return 0;
    }
    // The article is current and laid out: the hit is shown as a step shows it.
    return ShowHitInArticle(appState.settings.currentArticle, hit);
}

struct Place {
    std::uint16_t article;
    std::uint16_t topRow;
    std::uint16_t highlightStart;
    std::uint16_t highlightEnd;
    bool operator==(const Place&) const = default;
};

// Search Again on the workers, step by step from article 1, next to the
// walk one article after another on a view of its own.
void CheckSearchAgain() {
    TestSurface surfaces[2];
    FontSettings font{};
    font.pointSize = 20;
    font.letterBase = LetterBaseUnicode;
    const SurfaceRect rect{0, 0, 300, 60};
    TextView* views[2] = {CreateTextView(&surfaces[0], &rect, font, 100),
                          CreateTextView(&surfaces[1], &rect, font, 100)};
    Check(views[0] != nullptr && views[1] != nullptr);
    RecordingShell shell;
    SearchShell* previousShell = SetSearchShell(&shell);
    Place places[2] = {};
    for (Place& place : places) {
        appState.screenView = views[&place - places];
        place.article = LoadArticleIntoView(appState.screenView, 1) == 0 ? 1 : 0;
    }
    for (int step = 0; step < 8; ++step) {
        int results[2] = {};
        for (int i = 0; i < 2; ++i) {
            appState.screenView = views[i];
            appState.settings.currentArticle = places[i].article;
            results[i] = i == 0 ? SearchNext(nullptr) : SearchNextOneByOne();
            places[i] = {appState.settings.currentArticle, views[i]->topRow,
                         views[i]->highlightStart, views[i]->highlightEnd};
        }
        Check(results[0] == results[1] && places[0] == places[1]);
        if (results[0] == 0) {
            break;
        }
    }
    SetSearchShell(previousShell);
    appState.screenView = nullptr;
    appState.settings.currentArticle = 0;
    DestroyTextView(views[0], true);
    DestroyTextView(views[1], true);
}

// The text cut into up to four articles at the limit's bytes, with a
// missing article among them.
void FuzzBookWalk(const std::uint8_t* pattern, std::int32_t patternLength,
                  std::u16string_view marked, const std::uint8_t* bytes, std::size_t size,
                  std::uint32_t limit) {
    if (patternLength == 0 || size == 0) {
        return;
    }
    MemoryResourceSource source;
    const std::size_t cuts[] = {0, std::min<std::size_t>(size, limit >> 8),
                                std::min<std::size_t>(size, (limit >> 8) + (limit & 0xFF)), size};
    int articles = 0;
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
        ++articles;
        if (articles == 2 && (limit & 1) != 0) {
            ++articles;  // article 2 is missing
        }
        const std::size_t from = cuts[i];
        const std::size_t to = std::min(std::max(cuts[i + 1], from), from + 0xFFFF);
        const std::vector<std::uint8_t> text(bytes + from, bytes + to);
        source.Put(static_cast<std::uint16_t>(1000 + articles),
                   ResourceRecord(LiteralStream(text), static_cast<std::uint16_t>(text.size())));
    }
    const ScopedArticleCount book(articles);
    ResourceSource* previousSource = SetResourceSource(&source);
    std::uint8_t searchString[SearchStringCapacity] = {};
    std::memcpy(searchString, pattern, static_cast<std::size_t>(patternLength));
    if (PatternLength(searchString) == patternLength) {  // no zero inside
        const std::size_t caps[] = {FindAllHitCap, 1 + (limit & 7)};
        for (std::size_t cap : caps) {
            CheckSameList(FindAllInBook(searchString, cap, nullptr, marked),
                          FindAllOneByOne(searchString, cap, marked));
        }
        std::memcpy(appState.settings.searchString, searchString, sizeof searchString);
        const std::size_t units = std::min<std::size_t>(marked.size(), SearchMarksCapacity - 1);
        marked.copy(appState.settings.searchMarks, units);
        appState.settings.searchMarks[units] = 0;
        CheckSearchAgain();
    }
    SetResourceSource(previousSource);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // Pattern length, pattern, two limit bytes, then the text.
    const std::int32_t wanted = data[0] % (MaxPatternLength + 1);
    const std::size_t rest = size - 3;
    const auto patternLength = static_cast<std::int32_t>(std::min<std::size_t>(wanted, rest));
    std::vector<std::uint8_t> pattern(data + 1, data + 1 + patternLength);
    std::u16string marked;
    if ((data[0] & 0x80) != 0 && patternLength > 0) {
        // Letter codes are letters, bytes from 0x80 Hebrew marks.
        for (const std::uint8_t byte : pattern) {
            marked.push_back(byte >= 0x61 && byte <= 0x7B
                                 ? static_cast<char16_t>(0x5D0 + byte - 0x61)
                             : byte >= 0x80 ? static_cast<char16_t>(0x591 + (byte & 0x3F) % 0x37)
                                            : static_cast<char16_t>(byte));
        }
        std::uint8_t stored[SearchStringCapacity];
        MarkFreeStoredText(marked, stored);
        pattern.assign(stored, stored + PatternLength(stored));
    }
    const std::uint8_t* tail = data + 1 + patternLength;
    const std::uint32_t limit = static_cast<std::uint32_t>(tail[0] << 8 | tail[1]);
    const std::uint8_t* bytes = tail + 2;
    const std::size_t count = size - 3 - static_cast<std::size_t>(patternLength);
    const auto length = static_cast<std::int32_t>(pattern.size());
    FuzzMatchBackward(pattern.data(), length, bytes, count, limit);
    FuzzFindInText(pattern.data(), length, marked, bytes, count, limit);
    FuzzBookWalk(pattern.data(), length, marked, bytes, count, limit);
    return 0;
}
