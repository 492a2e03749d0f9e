// Where Uniscribe places the marks of pointed words, shaped as the reader's
// runs are (ScriptItemize at bidi level 1, ScriptShape, ScriptPlace: what
// ScriptStringAnalyse does inside): no dotted circle, and every mark glyph
// on its own letter. With BELVANE_MARKS_OUT naming a file, the glyphs are
// written there for mark_places_check.py, which holds them against
// HarfBuzz's placement (hb-shape) of the same words in the same font file
// and size.
#include <gtest/gtest.h>
#include <usp10.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/win/support/dib_canvas.h"

namespace {

// The em of the test, in pixels: mark_places_check.py gives hb-shape the same.
constexpr int EmPixels = 48;

// Pointed words of Genesis 1 (public domain): niqqud, dagesh, shin dots,
// cantillation, a maqaf.
const wchar_t* const Words[] = {
    L"בְּרֵאשִׁ֖ית", L"אֱלֹהִ֑ים", L"הַשָּׁמַ֖יִם", L"וְהָאָֽרֶץ׃", L"עַל־פְּנֵי", L"וַיַּבְדֵּל", L"וְחֹשֶׁךְ", L"מְרַחֶפֶת",
};

struct Glyph {
    WORD id;
    int pen;  // the pen's place from the run's left edge
    int advance;
    int inkLeft;  // from the run's left edge
    int inkRight;
    int firstChar;  // the first character Uniscribe maps to the glyph
};

struct ShapedWord {
    std::vector<Glyph> glyphs;   // in visual order, left to right
    std::vector<WORD> clusters;  // Uniscribe's logical cluster of each character
    bool ok = false;
};

ShapedWord Shape(HDC dc, const std::wstring& word) {
    ShapedWord shaped;
    const int n = static_cast<int>(word.size());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = 1;
    std::vector<SCRIPT_ITEM> items(n + 1);
    int itemCount = 0;
    if (FAILED(ScriptItemize(word.c_str(), n, n, &control, &state, items.data(), &itemCount)) ||
        itemCount != 1) {
        return shaped;
    }
    SCRIPT_CACHE cache = nullptr;
    const int capacity = n * 3 / 2 + 16;
    std::vector<WORD> glyphs(capacity);
    std::vector<SCRIPT_VISATTR> attributes(capacity);
    shaped.clusters.resize(n);
    int glyphCount = 0;
    SCRIPT_ANALYSIS analysis = items[0].a;
    if (FAILED(ScriptShape(dc, &cache, word.c_str(), n, capacity, &analysis, glyphs.data(),
                           shaped.clusters.data(), attributes.data(), &glyphCount))) {
        ScriptFreeCache(&cache);
        return shaped;
    }
    std::vector<int> advances(glyphCount);
    std::vector<GOFFSET> offsets(glyphCount);
    ABC abc{};
    const HRESULT placed = ScriptPlace(dc, &cache, glyphs.data(), glyphCount, attributes.data(),
                                       &analysis, advances.data(), offsets.data(), &abc);
    ScriptFreeCache(&cache);
    if (FAILED(placed)) {
        return shaped;
    }
    // Each glyph's character: the first whose logical cluster is the nearest
    // one at or to the right of it (a right-to-left run's characters point
    // at their cluster's rightmost glyph).
    int pen = 0;
    for (int g = 0; g < glyphCount; ++g) {
        const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        GLYPHMETRICS metrics{};
        Glyph glyph{glyphs[g], pen, advances[g], 0, 0, -1};
        if (GetGlyphOutlineW(dc, glyphs[g], GGO_METRICS | GGO_GLYPH_INDEX, &metrics, 0, nullptr,
                             &identity) != GDI_ERROR &&
            metrics.gmBlackBoxX > 1) {
            glyph.inkLeft = pen + offsets[g].du + metrics.gmptGlyphOrigin.x;
            glyph.inkRight = glyph.inkLeft + static_cast<int>(metrics.gmBlackBoxX);
        } else {
            glyph.inkLeft = glyph.inkRight = pen + offsets[g].du;
        }
        int nearest = glyphCount;
        for (int c = 0; c < n; ++c) {
            const int at = shaped.clusters[c];
            if (at >= g && (at < nearest || (at == nearest && c < glyph.firstChar))) {
                nearest = at;
                glyph.firstChar = c;
            }
        }
        shaped.glyphs.push_back(glyph);
        pen += advances[g];
    }
    shaped.ok = true;
    return shaped;
}

bool IsMark(wchar_t c) {
    return (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 ||
           c == 0x05C4 || c == 0x05C5 || c == 0x05C7;
}

std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size - 1));
    return out;
}

// The letter a character belongs to: itself, or the last letter before its marks.
int BaseOf(const std::wstring& text, int c) {
    while (c > 0 && IsMark(text[static_cast<std::size_t>(c)])) {
        --c;
    }
    return c;
}

// A mark set on the neighbour, or a dotted circle for a mark Uniscribe
// does not attach: each mark glyph's ink must reach into its letter's box
// (mark_places_check.py holds it to HarfBuzz's place to the pixel).
TEST(MarkPlacesTest, EveryMarkGlyphSitsOnItsLetter) {
    const wchar_t* outPath = _wgetenv(L"BELVANE_MARKS_OUT");
    FILE* out = outPath != nullptr && *outPath != 0 ? _wfopen(outPath, L"wb") : nullptr;
    if (out != nullptr) {
        std::fprintf(out, "em %d\n", EmPixels);
    }
    DibCanvas canvas(100, 100);
    for (const wchar_t* face : {L"Ezra SIL", L"Frank Ruehl CLM"}) {
        LOGFONTW request{};
        request.lfHeight = -EmPixels;
        request.lfWeight = FW_NORMAL;
        request.lfCharSet = DEFAULT_CHARSET;
        std::wcsncpy(request.lfFaceName, face, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&request);
        HGDIOBJ previous = SelectObject(canvas.dc(), font);
        wchar_t used[LF_FACESIZE] = {};
        GetTextFaceW(canvas.dc(), LF_FACESIZE, used);
        EXPECT_STREQ(used, face) << "the face is installed and used";
        WORD dottedCircle = 0;
        GetGlyphIndicesW(canvas.dc(), L"\u25CC", 1, &dottedCircle, GGI_MARK_NONEXISTING_GLYPHS);
        for (const wchar_t* word : Words) {
            const std::wstring text(word);
            SCOPED_TRACE(Utf8(std::wstring(face) + L" " + text));
            const ShapedWord shaped = Shape(canvas.dc(), text);
            ASSERT_TRUE(shaped.ok) << "Uniscribe shapes the word as one run";
            int marks = 0;
            for (const Glyph& glyph : shaped.glyphs) {
                ASSERT_GE(glyph.firstChar, 0) << "every glyph has its character";
                EXPECT_NE(glyph.id, dottedCircle) << "a dotted circle";
                const int base = BaseOf(text, glyph.firstChar);
                int left = 1 << 30;
                int right = -(1 << 30);
                for (const Glyph& other : shaped.glyphs) {
                    if (other.advance > 0 && BaseOf(text, other.firstChar) == base) {
                        left = std::min(left, other.pen);
                        right = std::max(right, other.pen + other.advance);
                    }
                }
                if (glyph.advance == 0 && glyph.inkRight > glyph.inkLeft) {
                    ++marks;
                    EXPECT_GT(glyph.inkRight, left) << "glyph " << glyph.id << " off its letter";
                    EXPECT_LT(glyph.inkLeft, right) << "glyph " << glyph.id << " off its letter";
                }
            }
            EXPECT_GT(marks, 0) << "the word's marks are glyphs of their own";
            if (out != nullptr) {
                std::fprintf(out, "word %s|%s\n", Utf8(face).c_str(), Utf8(text).c_str());
                for (const Glyph& glyph : shaped.glyphs) {
                    std::fprintf(out, "glyph %u %d %d %d %d %d\n", glyph.id, glyph.firstChar,
                                 glyph.pen, glyph.advance, glyph.inkLeft, glyph.inkRight);
                }
            }
        }
        SelectObject(canvas.dc(), previous);
        DeleteObject(font);
    }
    if (out != nullptr) {
        std::fclose(out);
    }
}

}  // namespace
