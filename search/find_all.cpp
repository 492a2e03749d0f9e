#include "search/find_all.h"

#include <string>

#include "base/book_constants.h"
#include "content/load_article.h"
#include "search/hit_context.h"

namespace {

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

}  // namespace

std::u16string FindAllStatusText(const FoundHits& found) {
    std::u16string text = Counted(found.hits.size(), u"hit", u"hits") + u" in " +
                          Counted(found.articles.size(), u"article", u"articles");
    if (found.stopped) {
        text += u"; the search stopped after the first " + Number(found.hits.size());
    }
    return text;
}

bool CollectHitsInText(const ArticleText& text, std::uint16_t article, const std::uint8_t* pattern,
                       std::int32_t patternLength, std::size_t cap, FoundHits* found) {
    if (found->stopped) {
        return false;
    }
    ListCollector collector(text, article, cap, found);
    ForEachHitInText(text, pattern, patternLength, &collector);
    return !found->stopped;
}

FoundHits FindAllInBook(const std::uint8_t* searchString, std::size_t cap) {
    FoundHits found;
    const std::int32_t patternLength = PatternLength(searchString);
    if (patternLength == 0) {
        return found;
    }
    for (std::uint16_t article = 1; article <= LastArticle(); ++article) {
        const ArticleText text = LoadArticle(article, nullptr);
        if (text && !CollectHitsInText(text, article, searchString, patternLength, cap, &found)) {
            break;
        }
    }
    return found;
}
