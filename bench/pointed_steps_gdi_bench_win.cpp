// Article steps over a pointed book on GDI, under Wine or Windows: 2,400
// steps, each loading the next article from the book's resources, laying it
// out, painting it with a search highlight and a selection, drawing its
// title box and hit-testing it, as a reader stepping through the book does.
// Prints the time per step and the process's GDI objects, private bytes and
// heap bytes in use before and after the steps (after 20 steps that warm the
// caches). Reads belvane_pointed.exe next to it, or the exe named as its
// argument.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>

#include "base/app_state.h"
#include "bench/gdi_bench_support_win.h"
#include "content/load_article.h"
#include "content/module_resources_win.h"
#include "tests/win/support/dib_canvas.h"
#include "tests/win/support/process_use.h"
#include "view/gdi_surface_win.h"
#include "view/hit_test.h"
#include "view/text_view.h"

namespace {

constexpr int Steps = 2400;
constexpr int WarmSteps = 20;
constexpr int Width = 760;
constexpr int Height = 560;

struct Resources {
    DWORD gdiObjects;
    std::size_t privateBytes;
    std::size_t heapBytes;
};

Resources Measure() {
    return {GdiObjectCount(), PrivateBytes(), HeapBytesInUse()};
}

}  // namespace

int main(int argc, char** argv) {
    HMODULE module = OpenBookModule(argc, argv, L"belvane_pointed.exe");
    if (module == nullptr) {
        return 1;
    }
    ResetAppState();
    FontSettings& font = appState.settings.fontSettings;
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), L"Frank Ruehl CLM",
                 FaceNameCapacity - 1);
    font.pointSize = 16;
    font.letterBase = LetterBaseUnicode;
    appState.settings.flags = DefaultFlags;

    ModuleResourceSource source(module);
    int articles = 0;
    for (std::int32_t error = 0; articles < 292; ++articles) {
        if (!LoadArticle(source, articles + 1, &error)) {
            break;
        }
    }
    DibCanvas canvas(Width + 20, Height + 20);
    GdiSurface surface(canvas.dc());
    const SurfaceRect rect{10, 10, 10 + Width, 10 + Height};
    TextView* view = CreateTextView(&surface, &rect, font, ScreenViewLineCapacity);
    if (articles == 0 || view == nullptr) {
        std::fprintf(stderr, "no article to step over\n");
        return 1;
    }
    bool laidOut = true;
    auto step = [&](int n) {
        std::int32_t error = 0;
        ArticleText text = LoadArticle(source, n % articles + 1, &error);
        laidOut = laidOut && text && LayoutArticle(view, &text, true) == 0;
        view->highlightStart = 10;
        view->highlightEnd = 26;
        view->selection.active = true;
        view->selection.anchor = 30;
        view->selection.focus = 60;
        DrawView(view, true);
        DrawTitleBox(view);
        HitTestView(view, rect.left + Width / 2, rect.top + 30);
    };
    for (int n = 0; n < WarmSteps; ++n) {
        step(n);
    }
    const Resources before = Measure();
    const double start = Now();
    for (int n = 0; n < Steps; ++n) {
        step(n);
    }
    const double seconds = Now() - start;
    const Resources after = Measure();
    if (!laidOut) {
        std::fprintf(stderr, "an article did not lay out\n");
        return 1;
    }
    std::printf("%d article steps over %d articles: %.0f us a step\n", Steps, articles,
                seconds * 1e6 / Steps);
    std::printf("GDI objects      %10lu before %10lu after\n", before.gdiObjects, after.gdiObjects);
    std::printf(
        "private bytes    %10zu before %10zu after (%+lld)\n", before.privateBytes,
        after.privateBytes,
        static_cast<long long>(after.privateBytes) - static_cast<long long>(before.privateBytes));
    std::printf("heap bytes used  %10zu before %10zu after (%+lld)\n", before.heapBytes,
                after.heapBytes,
                static_cast<long long>(after.heapBytes) - static_cast<long long>(before.heapBytes));
    DestroyTextView(view, true);
    FreeLibrary(module);
    return 0;
}
