// The text view on GDI, under Wine or Windows: laying out the longest article
// of the book next to one plain measuring pass over the same paragraphs (one
// extent per paragraph, or one shaping call for a logical-form one), and
// painting one screen. Run it as docs/view.md says; given belvane_pointed.exe
// it measures the pointed book, given an article's text file (bookc
// --texts: the pointed benchmark book's long article) that article. Also a
// screen from the middle of that article with 1,000 highlights spread over
// it, next to the same screen without.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "bench/gdi_bench_support_win.h"
#include "content/load_article.h"
#include "content/logical_record.h"
#include "content/module_resources_win.h"
#include "content/paragraph_records.h"
#include "tests/native/support/article_builder.h"
#include "tests/win/support/dib_canvas.h"
#include "view/display_converter.h"
#include "view/font_cache.h"
#include "view/gdi_surface_win.h"
#include "view/passage_marks.h"
#include "view/text_view.h"

namespace {

constexpr int ScreenWidth = 760;
constexpr int ScreenHeight = 560;

ArticleText LongestArticle(const ResourceSource& source, int* number) {
    ArticleText longest;
    for (int article = 1; article <= 292; ++article) {
        std::int32_t error = 0;
        ArticleText text = LoadArticle(source, article, &error);
        if (text && text.length > longest.length) {
            longest = std::move(text);
            *number = article;
        }
    }
    return longest;
}

// One extent per text paragraph, in its font: what any layout must at least do.
// A logical-form paragraph (the pointed book's) is shaped once instead, with
// the same call the layout measures it with.
void MeasureParagraphsOnce(TextView* view) {
    const ArticleText& text = view->text;
    const FontHandle previous = SelectStyleFont(view, StyleRegular);
    for (std::optional<ParagraphRecord> record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        if (const auto logical = ReadLogicalRecord(text.data(), *record)) {
            SelectStyleFont(view, logical->style);
            std::vector<char16_t> units(logical->textLength + 1u);
            const auto n = static_cast<std::int32_t>(DecodeLogicalText(
                text.data() + logical->textOffset, logical->textLength, units.data(), nullptr));
            std::vector<std::int32_t> widths(static_cast<std::size_t>(n) + 1);
            view->dc->ShapedWidths(units.data(), n, IsRightToLeft(*logical), widths.data());
            continue;
        }
        if (IsRuleStyle(record->style) || record->textLength == 0) {
            continue;
        }
        SelectStyleFont(view, record->style);
        ConverterModeScope mode(record->style);
        std::int32_t converted = 0;
        const char16_t* shown = ToDisplayText(text.data() + record->textOffset, &displayConverter,
                                              record->textLength, &converted);
        view->dc->Extent(shown, converted);
    }
    view->dc->SelectFont(previous);
}

bool IsTextFile(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "";
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

ArticleText ReadTextFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return MakeRawArticle(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

}  // namespace

int main(int argc, char** argv) {
    HMODULE module = nullptr;
    if (!IsTextFile(argc, argv) && (module = OpenBookModule(argc, argv)) == nullptr) {
        return 1;
    }
    ResetAppState();
    FontSettings& font = appState.settings.fontSettings;
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), L"Frank Ruehl CLM",
                 FaceNameCapacity - 1);
    font.pointSize = 16;
    font.letterBase = LetterBaseUnicode;
    appState.settings.flags = DefaultFlags;

    int number = 0;
    ArticleText text;
    if (module != nullptr) {
        text = LongestArticle(ModuleResourceSource(module), &number);
    } else {
        text = ReadTextFile(argv[1]);
        number = 1;
    }
    DibCanvas canvas(ScreenWidth + 20, ScreenHeight + 20);
    GdiSurface surface(canvas.dc());
    const SurfaceRect rect{10, 10, 10 + ScreenWidth, 10 + ScreenHeight};
    TextView* view = CreateTextView(&surface, &rect, font, ScreenViewLineCapacity);
    if (!text || view == nullptr || LayoutArticle(view, &text, true) != 0) {
        std::fprintf(stderr, "the longest article does not lay out\n");
        return 1;
    }
    const double layout = MicrosecondsPerCall([&] { LayoutArticle(view, &view->text, false); });
    const double measuring = MicrosecondsPerCall([&] { MeasureParagraphsOnce(view); });
    const double painting = MicrosecondsPerCall([&] { DrawView(view, true); });
    std::printf("article %d: %u bytes, %u lines, %d rows on one screen\n", number,
                static_cast<unsigned>(view->text.length), view->lineCount, view->rowsDrawn);
    std::printf("layout (GDI)              %10.0f us\n", layout);
    std::printf("one measuring pass (GDI)  %10.0f us\n", measuring);
    std::printf("layout / measuring pass   %10.1f\n", layout / measuring);
    std::printf("painting one screen (GDI) %10.0f us\n", painting);
    // The middle screen, every fourth highlight with a note, as
    // bench/view_bench.cpp paints it on the test surface.
    view->topRow = static_cast<std::uint16_t>(view->maxTopRow / 2);
    view->markMargin = 10;
    constexpr std::uint32_t Count = 1000;
    std::vector<PassageMark> marks;
    for (std::uint32_t i = 0; i < Count; ++i) {
        const std::uint32_t first = view->text.length * i / Count;
        const auto length = std::max<std::uint32_t>(view->text.length / Count / 3, 1);
        marks.push_back(
            {{static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + length - 1)},
             HighlightColours[i % 4],
             i % 4 == 0});
    }
    // One paint of each in turn, 3,000 times, and the median of each: the
    // machine's load, which moves from second to second, weighs on both alike.
    const std::uint16_t reach = LongestMarkReach(marks.data(), Count);
    auto paint = [&](bool withMarks) {
        view->marks = withMarks ? marks.data() : nullptr;
        view->markCount = withMarks ? Count : 0;
        view->markReach = withMarks ? reach : 0;
        const double start = Now();
        DrawView(view, true);
        return (Now() - start) * 1e6;
    };
    paint(false);
    paint(true);
    std::vector<double> plain;
    std::vector<double> with;
    for (int turn = 0; turn < 3000; ++turn) {
        plain.push_back(paint(false));
        with.push_back(paint(true));
    }
    auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    const double middle = median(plain);
    const double marked = median(with);
    std::printf("middle screen (GDI)       %10.0f us (median of 3,000)\n", middle);
    std::printf("with 1,000 highlights     %10.0f us\n", marked);
    std::printf("highlights / screen       %10.2f\n", (marked - middle) / middle);
    DestroyTextView(view, true);
    if (module != nullptr) {
        FreeLibrary(module);
    }
    return 0;
}
