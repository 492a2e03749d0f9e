#include "search/find_all.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <type_traits>
#include <utility>

#include "base/book_constants.h"
#include "content/load_article.h"
#include "content/uncompress.h"
#include "search/book_walk.h"
#include "search/hit_context.h"

namespace {

// An article's hits and its title (both made from the text alone, so on the
// walk's workers too).
class ListCollector : public HitReceiver {
  public:
    ListCollector(const ArticleText& text, std::uint16_t article, std::size_t cap, FoundHits* found)
        : text_(text), article_(article), cap_(cap), found_(found) {}

    bool TakeHit(const ParagraphRecord& record, const TextHit& hit) override {
        if (found_->hits.size() >= cap_) {
            found_->stopped = true;
            return false;
        }
        if (found_->articles.empty() || found_->articles.back().article != article_) {
            found_->articles.push_back({article_, ArticleTitleRow(text_)});
        }
        const StoredContext context = KeepContext(text_, record, hit, &found_->contextBytes);
        found_->hits.push_back(
            {article_, static_cast<std::uint16_t>(found_->articles.size() - 1), hit, context});
        return true;
    }

  private:
    const ArticleText& text_;
    std::uint16_t article_;
    std::size_t cap_;
    FoundHits* found_;
};

std::u16string Number(std::size_t count) {
    const std::string digits = std::to_string(count);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string Counted(std::size_t count, const char16_t* one, const char16_t* many) {
    return Number(count) + u" " + (count == 1 ? one : many);
}

constexpr std::size_t MinimumShare = 16;

// An article's list emptied for the next article of its slot. A small one
// keeps its room (the slots are filled again and again during a walk, and
// allocating anew showed in Find All's time); a large one lets it go, so that
// the walk's peak heap stays what it was.
void Empty(FoundHits* hits) {
    constexpr std::size_t KeptHits = 64;
    constexpr std::size_t KeptBytes = 4096;
    if (hits->hits.capacity() > KeptHits || hits->contextBytes.capacity() > KeptBytes) {
        *hits = FoundHits{};
        return;
    }
    hits->hits.clear();
    hits->articles.clear();
    hits->contextBytes.clear();
    hits->stopped = false;
    hits->stoppedByReader = false;
}

// Each article's hits collected alone on a worker, added to the list in
// book order on the walk's thread.
class FindAllWalk : public WalkSteps {
  public:
    FindAllWalk(const ResourceSource& source, const std::uint8_t* pattern,
                std::int32_t patternLength, std::u16string_view marked, std::size_t cap,
                FoundHits* found)
        : source_(source),
          pattern_(pattern, pattern + patternLength),
          marked_(marked),
          cap_(cap),
          found_(found),
          slots_(WalkSlots(static_cast<std::size_t>(LastArticle()))),
          share_(std::max(MinimumShare, cap / (4 * slots_.size()))) {}

    bool Work(std::size_t index, std::size_t slot) override {
        const std::size_t room = Room();
        const std::size_t limit = std::min(room, share_);
        Collect(index, slot, limit);
        // Ends the walk when the list is full with this article.
        return slots_[slot].hits.stopped && limit == room;
    }
    bool Take(std::size_t index, std::size_t slot, bool worked) override {
        Slot& from = slots_[slot];
        // Not done, or done with less room than the list now has: here.
        if (!worked || (from.hits.stopped && from.limit < Room())) {
            Collect(index, slot, Room());
        }
        if (from.error == ErrorBadStream) {
            ShowBufferError();
        }
        AppendArticleHits(std::move(from.hits), cap_, found_);
        listed_.store(found_->hits.size());
        Empty(&from.hits);
        return !found_->stopped;
    }
    void Drop(std::size_t slot) override { slots_[slot].hits = FoundHits{}; }

  private:
    struct Slot {
        FoundHits hits;
        std::int32_t error = 0;
        std::size_t limit = 0;  // the hits it was collected up to
    };

    // No article needs more than the room that the list had when it was
    // last added to: the articles before it fill the rest.
    std::size_t Room() const { return cap_ - std::min(cap_, listed_.load()); }

    // The hits of article index + 1, up to `limit` (and whether one more
    // follows).
    void Collect(std::size_t index, std::size_t slot, std::size_t limit) {
        Slot& into = slots_[slot];
        Empty(&into.hits);
        into.error = 0;
        into.limit = limit;
        const auto article = static_cast<std::uint16_t>(index + 1);
        const ArticleText text = LoadArticleQuietly(source_, article, &into.error);
        if (text) {
            ListCollector collector(text, article, limit, &into.hits);
            ForEachHitInText(text, pattern_.data(), static_cast<std::int32_t>(pattern_.size()),
                             &collector, marked_);
        }
    }
    const ResourceSource& source_;
    const std::vector<std::uint8_t> pattern_;
    const std::u16string marked_;
    const std::size_t cap_;
    std::atomic<std::size_t> listed_{0};  // the list's length, for the workers
    FoundHits* found_;
    std::vector<Slot> slots_;
    // A worker keeps at most this many hits of an article, so that the
    // articles in hand hold about a quarter of a full list; an article
    // with more is collected again on the walk's thread when it is added.
    std::size_t share_;
};

}  // namespace

std::u16string FindAllStatusText(const FoundHits& found) {
    std::u16string text = Counted(found.hits.size(), u"hit", u"hits") + u" in " +
                          Counted(found.articles.size(), u"article", u"articles");
    if (found.stopped) {
        text += u"; the search stopped after the first " + Number(found.hits.size());
    } else if (found.stoppedByReader) {
        text += u"; the search was stopped";
    }
    return text;
}

bool CollectHitsInText(const ArticleText& text, std::uint16_t article, const std::uint8_t* pattern,
                       std::int32_t patternLength, std::size_t cap, FoundHits* found,
                       std::u16string_view marked) {
    if (found->stopped) {
        return false;
    }
    ListCollector collector(text, article, cap, found);
    ForEachHitInText(text, pattern, patternLength, &collector, marked);
    return !found->stopped;
}

namespace {

template <typename Hits>
void AppendHits(Hits&& article, std::size_t cap, FoundHits* found) {
    for (FoundHit hit : article.hits) {
        if (found->hits.size() >= cap) {
            found->stopped = true;
            return;
        }
        if (found->articles.empty() || found->articles.back().article != hit.article) {
            if constexpr (std::is_rvalue_reference_v<Hits&&>) {
                found->articles.push_back(std::move(article.articles[hit.articleIndex]));
            } else {
                found->articles.push_back(article.articles[hit.articleIndex]);
            }
        }
        hit.articleIndex = static_cast<std::uint16_t>(found->articles.size() - 1);
        const StoredContext& kept = hit.context;
        const std::size_t size = std::size_t{kept.below} + kept.hitLow + kept.hitHigh + kept.above;
        const auto start = static_cast<std::uint32_t>(found->contextBytes.size());
        found->contextBytes.append(article.contextBytes, kept.start, size);
        hit.context.start = start;
        found->hits.push_back(hit);
    }
    if (article.stopped) {
        found->stopped = true;  // the article alone had more than the cap
    }
}

}  // namespace

void AppendArticleHits(const FoundHits& article, std::size_t cap, FoundHits* found) {
    AppendHits(article, cap, found);
}

void AppendArticleHits(FoundHits&& article, std::size_t cap, FoundHits* found) {
    AppendHits(std::move(article), cap, found);
}

FoundHits FindAllInBook(const std::uint8_t* searchString, std::size_t cap, WindowHandle owner,
                        std::u16string_view marked) {
    FoundHits found;
    const std::int32_t patternLength = PatternLength(searchString);
    const ResourceSource* source = CurrentResourceSource();
    if (patternLength == 0 || source == nullptr) {
        return found;
    }
    FindAllWalk walk(*source, searchString, patternLength, marked, cap, &found);
    const WalkEnd end = RunWalk(static_cast<std::size_t>(LastArticle()), &walk, owner);
    found.stoppedByReader = end == WalkEnd::Stopped || end == WalkEnd::Busy;
    return found;
}
