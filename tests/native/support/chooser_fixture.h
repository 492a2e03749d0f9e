// A chooser view on a TestSurface with size number 20: articles (key 0x01)
// in 20-pixel rows of 10-pixel characters, the book's sections (key 0x0C)
// in 25-pixel rows of 12-pixel characters; and table-of-contents texts
// built entry by entry.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/sample_book.h"
#include "tests/native/support/surface_fixture.h"
#include "tests/native/support/test_surface.h"
#include "view/display_converter.h"

struct TocSpec {
    std::uint16_t id;
    std::uint8_t style;
    std::uint8_t level;
    std::string title;  // in reading order; stored reversed
};

inline constexpr std::uint8_t SectionStyle = 0x8C;
inline constexpr std::uint8_t ArticleStyle = 0x01;

inline std::string StoredTitle(const std::string& reading) {
    return std::string(reading.rbegin(), reading.rend());
}

// The bytes of entries and, with `end`, the end record.
inline std::string TocBytes(const std::vector<TocSpec>& entries, bool end = true) {
    std::string bytes;
    for (const TocSpec& e : entries) {
        bytes.push_back(static_cast<char>(e.id & 0xFF));
        bytes.push_back(static_cast<char>(e.id >> 8));
        bytes.push_back(static_cast<char>(e.style));
        bytes.push_back(static_cast<char>(e.level));
        bytes += StoredTitle(e.title);
        bytes.push_back('\0');
    }
    if (end) {
        bytes.append(5, '\0');
    }
    return bytes;
}

inline std::string BytesOf(const ArticleText& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.length);
}

// The sample book's table of contents as the compiler built it.
inline const std::string& SampleToc() {
    return SampleBookResources().back().text;
}

class ChooserFixture : public SurfaceFixture {
  protected:
    static constexpr std::int32_t SizeNumber = 20;

    void TearDown() override {
        DestroyChooserView(view, true);
        ExpectSurfaceReleased();
    }

    void MakeView(std::int32_t width, std::int32_t height, std::int32_t size = SizeNumber,
                  int capacity = ChooserRowCapacity) {
        DestroyChooserView(view, true);
        FontSettings font{};
        font.pointSize = size;
        font.letterBase = LetterBaseUnicode;
        view = CreateChooserView(&surface, SurfaceRect{0, 0, width, height}, font, capacity);
        ASSERT_NE(view, nullptr);
    }

    int Layout(const std::string& bytes) {
        ArticleText text = MakeRawArticle(bytes);
        return LayoutToc(view, &text, true);
    }

    std::vector<TocRow> Rows() const {
        return std::vector<TocRow>(view->rows, view->rows + view->tableRows);
    }

    // The ids of the shown entries, in row order, each once.
    std::vector<std::uint16_t> ShownIds() const {
        std::vector<std::uint16_t> ids;
        for (const TocRow& row : Rows()) {
            if ((row.style & TocShown) != 0 && (ids.empty() || ids.back() != row.id)) {
                ids.push_back(row.id);
            }
        }
        return ids;
    }

    // A row's stretch in reading order.
    std::string Reading(const TocRow& row) const {
        return StoredTitle(std::string(
            reinterpret_cast<const char*>(view->text.data()) + row.textOffset, row.length));
    }

    int RowOf(std::uint16_t id, int nth = 0) const {
        for (int i = 0; i < view->tableRows; ++i) {
            if (view->rows[i].id == id && nth-- == 0) {
                return i;
            }
        }
        return -1;
    }

    ChooserView* view = nullptr;
};
