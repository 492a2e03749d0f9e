// A compiled book (the sample book unless another is given) as the reader's
// resources, the screen view on a test surface at article 1, and a search
// string that the book holds nowhere: what a whole-book search step needs,
// for the search benchmarks.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "app/article_display.h"
#include "base/app_state.h"
#include "base/generated_book_identity.h"
#include "content/resource_source.h"
#include "tests/native/support/sample_book.h"
#include "tests/native/support/test_surface.h"
#include "view/text_view.h"

// Four tavs in a row: no word of the book has them.
inline constexpr char MissingStoredString[] = "{{{{";

class BookSearchFixture {
  public:
    explicit BookSearchFixture(const std::vector<BookResource>& book = SampleBookResources()) {
        BookIdentity identity = GeneratedBookIdentity();
        identity.articleCount = static_cast<int>(book.size()) - 1;  // and the table of contents
        InstallBookIdentity(identity);
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.fontSettings.pointSize = 16;
        appState.settings.flags = DefaultFlags;
        for (const BookResource& resource : book) {
            source_.Put(resource.id, resource.record);
            if (resource.text.find(MissingStoredString) != std::string::npos) {
                holdsMissing_ = true;
            }
        }
        previous_ = SetResourceSource(&source_);
        const SurfaceRect area{0, 0, 760, 480};
        view_ = CreateTextView(&surface_, &area, appState.settings.fontSettings,
                               ScreenViewLineCapacity);
        appState.screenView = view_;
        LoadArticleIntoView(view_, 1);
        std::memcpy(appState.settings.searchString, MissingStoredString,
                    sizeof MissingStoredString);
    }
    ~BookSearchFixture() {
        appState.screenView = nullptr;
        DestroyTextView(view_, true);
        SetResourceSource(previous_);
    }
    BookSearchFixture(const BookSearchFixture&) = delete;
    BookSearchFixture& operator=(const BookSearchFixture&) = delete;

    // False when the string is in the book after all (the figures would lie).
    bool Ready() const { return view_ != nullptr && view_->text && !holdsMissing_; }

  private:
    MemoryResourceSource source_;
    ResourceSource* previous_ = nullptr;
    TestSurface surface_;
    TextView* view_ = nullptr;
    bool holdsMissing_ = false;
};
