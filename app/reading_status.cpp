#include "app/reading_status.h"

#include <array>
#include <optional>

#include "chooser/toc_text.h"

namespace {

std::u16string Decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::int32_t ProgressPercent(std::uint16_t topRow, std::uint16_t maxTopRow) {
    if (maxTopRow == 0 || topRow >= maxTopRow) {
        return 100;
    }
    return static_cast<std::int32_t>(topRow) * 100 / maxTopRow;
}

ReadingStatus MakeReadingStatus(std::uint16_t article, int articleCount,
                                const std::u16string& section, std::uint16_t topRow,
                                std::uint16_t maxTopRow) {
    ReadingStatus status;
    status.article = u"Article " + Decimal(article) + u" of " + Decimal(articleCount);
    status.section = section;
    status.progress = Decimal(ProgressPercent(topRow, maxTopRow)) + u"%";
    return status;
}

std::u16string SectionTitleOf(const ArticleText& toc, std::uint16_t article) {
    if (!toc) {
        return {};
    }
    // The newest section entry at each level; a section forgets those below it.
    std::array<std::optional<TocEntry>, 256> sections;
    const std::uint16_t wanted =
        static_cast<std::uint16_t>(TocArticleBit | (article & TocNumberMask));
    std::uint32_t offset = 0;
    while (const std::optional<TocEntry> entry = ReadTocEntry(toc.data(), toc.length, offset)) {
        if ((entry->id & TocSectionBit) != 0) {
            sections[entry->level] = entry;
            for (std::size_t deeper = entry->level + 1u; deeper < sections.size(); ++deeper) {
                sections[deeper].reset();
            }
        } else if (entry->id == wanted) {
            for (int level = entry->level - 1; level >= 0; --level) {
                if (const std::optional<TocEntry>& section =
                        sections[static_cast<std::size_t>(level)]) {
                    return TocTitleText(toc.data(), *section);
                }
            }
            return {};
        }
        if (entry->nextOffset <= offset) {
            break;
        }
        offset = entry->nextOffset;
    }
    return {};
}
