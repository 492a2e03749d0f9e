#include "view/article_headings.h"

namespace {

bool IsUpperHeadingStyle(std::uint8_t style) {
    return style == 0xCC || style == 0xDC;
}
bool IsHeadingStyle(std::uint8_t style) {
    return style == 0xC1 || style == 0xD1;
}

}  // namespace

ArticleHeadings ReadArticleHeadings(const ArticleText& text) {
    ArticleHeadings headings;
    std::optional<ParagraphRecord> record = FirstParagraph(text);
    if (record && IsUpperHeadingStyle(record->style)) {
        headings.upper = record;
        record = NextParagraph(text.data(), text.length, *record);
    }
    if (record && IsHeadingStyle(record->style)) {
        headings.heading = record;
    }
    return headings;
}
