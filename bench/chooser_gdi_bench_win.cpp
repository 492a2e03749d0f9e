// The chooser on GDI, under Wine or Windows: laying out the book's whole
// table of contents with every section open, next to one plain measuring
// pass over the same titles. Reads the table of contents from belvane.exe
// next to it, or from the exe named as its argument.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/app_state.h"
#include "bench/gdi_bench_support_win.h"
#include "bench/toc_all_open.h"
#include "chooser/toc_parts.h"
#include "content/module_resources_win.h"
#include "tests/win/support/dib_canvas.h"
#include "view/gdi_surface_win.h"

int main(int argc, char** argv) {
    HMODULE module = OpenBookModule(argc, argv);
    if (module == nullptr) {
        return 1;
    }
    ResetAppState();
    FontSettings font{};
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), L"Frank Ruehl CLM",
                 FaceNameCapacity - 1);
    font.pointSize = 16;
    appState.settings.fontSettings = font;
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;

    ModuleResourceSource source(module);
    std::int32_t error = 0;
    ArticleText text = LoadTableOfContents(source, &error);
    if (!text) {
        std::fprintf(stderr, "no table of contents (error %d)\n", static_cast<int>(error));
        return 1;
    }
    OpenEveryEntry(text);
    DibCanvas canvas(600, 440);
    GdiSurface surface(canvas.dc());
    ChooserView* view =
        CreateChooserView(&surface, SurfaceRect{0, 0, 560, 420}, font, ChooserRowCapacity);
    if (view == nullptr || LayoutToc(view, &text, true) != 0) {
        std::fprintf(stderr, "the table of contents does not lay out\n");
        return 1;
    }
    const double layout = MicrosecondsPerCall([&] { LayoutToc(view, &view->text, false); });
    const double measuring = MicrosecondsPerCall([&] { MeasureTitlesOnce(view); });
    std::printf("table of contents: %u bytes, %u rows, %u visible\n",
                static_cast<unsigned>(view->text.length), view->tableRows, view->visibleRows);
    std::printf("layout (GDI)              %10.0f us\n", layout);
    std::printf("one measuring pass (GDI)  %10.0f us\n", measuring);
    std::printf("layout / measuring pass   %10.2f\n", layout / measuring);
    DestroyChooserView(view, true);
    FreeLibrary(module);
    return 0;
}
