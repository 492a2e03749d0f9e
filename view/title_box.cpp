// The framed box that shows the article's heading after a search hit.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/logical_record.h"
#include "content/paragraph_records.h"
#include "view/article_headings.h"
#include "view/display_converter.h"
#include "view/font_cache.h"
#include "view/measure.h"
#include "view/page_theme.h"
#include "view/render.h"
#include "view/text_view.h"

namespace {

constexpr std::uint32_t TitleFontFlags = SelectWithColour | StyleSmall;
constexpr int FrameLines = TitleFrameLines;

struct Heading {
    std::optional<ParagraphRecord> record;
    std::int32_t extent = 0;
    std::int32_t count = 0;

    bool Present() const { return record && record->textLength > 0; }
};

void ReadHeadings(const ArticleText& text, Heading* upper, Heading* heading) {
    const ArticleHeadings headings = ReadArticleHeadings(text);
    upper->record = headings.upper;
    heading->record = headings.heading;
}

// A logical-form heading as UTF-16, and its direction.
std::u16string LogicalHeadingText(const TextView& view, const ParagraphRecord& record) {
    std::u16string units(record.textLength, u'\0');
    units.resize(DecodeLogicalText(view.text.data() + record.textOffset, record.textLength,
                                   units.data(), nullptr));
    return units;
}

bool RightToLeft(const ParagraphRecord& record) {
    return (record.layout & StyleVisualOrder) != 0;
}

void MeasureHeading(TextView* view, Heading* heading) {
    if (!heading->Present()) {
        return;
    }
    if (IsLogicalForm(heading->record->style)) {
        const std::u16string units = LogicalHeadingText(*view, *heading->record);
        std::vector<std::int32_t> widths(units.size());
        view->dc->ShapedWidths(units.data(), static_cast<std::int32_t>(units.size()),
                               RightToLeft(*heading->record), widths.data());
        std::int32_t extent = 0;
        for (std::int32_t w : widths) {
            extent += w;
        }
        heading->extent = std::min(extent, view->width);
        heading->count = static_cast<std::int32_t>(units.size());
        return;
    }
    ConverterModeScope mode(heading->record->style);
    heading->extent = view->width;
    heading->count = heading->record->textLength;
    MeasureFit(view->dc, view->text.data() + heading->record->textOffset, &heading->extent,
               &heading->count);
}

void DrawHeading(TextView* view, const Heading& heading, const SurfaceRect& inner, std::int32_t y,
                 std::int32_t lineHeight) {
    if (IsLogicalForm(heading.record->style)) {
        const std::u16string units = LogicalHeadingText(*view, *heading.record);
        const std::int32_t x = inner.left + (inner.right - inner.left - heading.extent) / 2;
        const PageTheme& theme = ThemeOrLight(view->theme);
        const Colour text = view->dc->SetTextColour(theme.titleText);
        const Colour background = view->dc->SetBackgroundColour(theme.titleBackground);
        view->dc->DrawShaped(units.data(), static_cast<std::int32_t>(units.size()),
                             RightToLeft(*heading.record), x, y,
                             SurfaceRect{inner.left, y, inner.right, y + lineHeight});
        view->dc->SetTextColour(text);
        view->dc->SetBackgroundColour(background);
        return;
    }
    ConverterModeScope mode(heading.record->style);
    const std::int32_t innerWidth = inner.right - inner.left;
    const PageTheme& theme = ThemeOrLight(view->theme);
    DrawCellColoured(view->dc, view->text.data() + heading.record->textOffset, heading.count,
                     inner.left + (innerWidth - heading.extent) / 2, y, heading.extent, lineHeight,
                     theme.titleText, theme.titleBackground);
}

}  // namespace

std::optional<ParagraphRecord> ArticleHeading(const ArticleText& text) {
    Heading upper;
    Heading heading;
    ReadHeadings(text, &upper, &heading);
    return heading.Present() ? heading.record : upper.record;
}

void DrawTitleBox(TextView* view) {
    if (view == nullptr || view->dc == nullptr || !view->text) {
        return;
    }
    Heading upper;
    Heading heading;
    ReadHeadings(view->text, &upper, &heading);
    if (!upper.Present() && !heading.Present()) {
        return;
    }
    const Colour previousColour = view->dc->TextColour();
    const FontHandle previousFont = SelectStyleFont(view, TitleFontFlags);
    const std::int32_t lines = (upper.Present() && heading.Present()) ? 2 : 1;
    const std::int32_t lineHeight = view->dc->Metrics().height;
    MeasureHeading(view, &upper);
    MeasureHeading(view, &heading);

    const std::int32_t boxWidth =
        std::min(std::max(upper.extent, heading.extent) + 2 * lineHeight + 8, view->width);
    SurfaceRect box{};
    box.left = view->left + (view->width - boxWidth) / 2;
    box.right = box.left + boxWidth;
    box.top = view->top + view->height - lines * lineHeight - 12;
    box.bottom = view->top + view->height - 2;
    const PageTheme& theme = ThemeOrLight(view->theme);
    for (int i = 0; i < FrameLines; ++i) {
        view->dc->DrawFrame(SurfaceRect{box.left + i, box.top + i, box.right - i, box.bottom - i},
                            theme.titleFrame[i]);
    }
    const SurfaceRect inner{box.left + FrameLines, box.top + FrameLines, box.right - FrameLines,
                            box.bottom - FrameLines};
    view->dc->FillArea(inner, theme.titleBackground);

    std::int32_t y = inner.top;
    if (upper.Present()) {
        DrawHeading(view, upper, inner, y, lineHeight);
        y += lineHeight;
    }
    if (heading.Present()) {
        DrawHeading(view, heading, inner, y, lineHeight);
    }
    displayConverter.mode = LetterBaseStored;
    view->dc->SelectFont(previousFont);
    view->dc->SetTextColour(previousColour);
}
