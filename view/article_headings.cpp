#include "view/article_headings.h"

#include "content/logical_record.h"

namespace {

bool IsUpperHeadingStyle(std::uint8_t style) {
    return style == 0xCC || style == 0xDC;
}
bool IsHeadingStyle(std::uint8_t style) {
    return style == 0xC1 || style == 0xD1;
}

// The style a heading is told by: a logical-form record's own paragraph
// style (its layout byte), else its style byte.
std::uint8_t HeadingStyle(const ParagraphRecord& record) {
    return IsLogicalForm(record.style) ? record.layout : record.style;
}

// A logical-form heading as its text: the record with its text offset and
// length on the UTF-8 (style and layout bytes kept); a damaged one is none.
std::optional<ParagraphRecord> AsHeading(const ArticleText& text,
                                         const std::optional<ParagraphRecord>& record) {
    if (!record || !IsLogicalForm(record->style)) {
        return record;
    }
    const auto logical = ReadLogicalRecord(text.data(), *record);
    if (!logical) {
        return std::nullopt;
    }
    ParagraphRecord heading = *record;
    heading.textOffset = logical->textOffset;
    heading.textLength = logical->textLength;
    return heading;
}

}  // namespace

ArticleHeadings ReadArticleHeadings(const ArticleText& text) {
    ArticleHeadings headings;
    std::optional<ParagraphRecord> record = FirstParagraph(text);
    if (record && IsUpperHeadingStyle(HeadingStyle(*record))) {
        headings.upper = AsHeading(text, record);
        record = NextParagraph(text.data(), text.length, *record);
    }
    if (record && IsHeadingStyle(HeadingStyle(*record))) {
        headings.heading = AsHeading(text, record);
    }
    return headings;
}
