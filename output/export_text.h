// The export text of an article: UTF-16, one line per paragraph record, the
// form in which Copy and Append hand an article to the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/app_state.h"
#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "view/text_selection.h"

// Results of BuildExportText.
inline constexpr int ExportBuilt = 0;
inline constexpr int ExportOverflow = 1;
inline constexpr int ExportNoMemory = 2;  // the shared converter's buffer could not be had

// Bytes of an export buffer that always holds the text's export text and its
// zero unit, computed from the records before any conversion (also enough
// for any range of it).
std::size_t MeasureExport(const ArticleText& text);

// Writes the export text and a zero unit into `buffer` (`size` bytes). Never
// writes outside it: when the text would not fit it stops, shows
// "(obuf > (start + size))" and returns ExportOverflow. With a range only
// the records it touches are written: those inside it whole, the first and
// the last cut to its places (view/text_selection.h); a cut record keeps
// its line end, its indent only when its first character is in the range,
// its gap line only when its last one is.
int BuildExportText(const ArticleText& text, char16_t* buffer, std::size_t size,
                    const PlaceRange* range = nullptr);

// The letters and the order of an export text: the display code of the
// first Hebrew letter, and whether FlagReverse is in effect while the
// visual-order records are converted.
struct ExportForm {
    std::int32_t letterBase;
    bool reverse;
};

// Unicode letters in reading order, whatever LetterBase and Reverse say: the
// plain text's form for Unicode letter bases, and the HTML's always.
inline constexpr ExportForm ReadingForm{LetterBaseUnicode, true};

// The form Copy has always had: LetterBase, with FlagReverse inverted for
// Unicode letters (above 256), so that a visual-order paragraph comes out in
// reading order when Reverse is off.
ExportForm CopyForm();

// The Rich Text's form: CopyForm for Unicode letter bases; for 256 or less
// the same with Unicode letters, as the Unicode letter base would give.
ExportForm RichTextForm();

// The plain text's form: ReadingForm for Unicode letter bases, CopyForm for
// 256 or less (the letters as the screen's font has them).
ExportForm PlainTextForm();

// Puts LetterBase and FlagReverse as a form says for the duration of one
// export, and the whole settings' values back afterwards.
class ExportFormScope {
  public:
    explicit ExportFormScope(ExportForm form);
    ~ExportFormScope();
    ExportFormScope(const ExportFormScope&) = delete;
    ExportFormScope& operator=(const ExportFormScope&) = delete;

  private:
    std::uint32_t flags_;
    std::int32_t letterBase_;
};

// The whole export of an article in a form: measured, allocated with
// AllocOrQuit and built; the settings are as before afterwards. Null when
// nothing is to be exported. With a range, just that passage
// (BuildExportText). Without a form, CopyForm.
std::unique_ptr<char16_t[], FreeDeleter> MakeArticleExport(const ArticleText& text,
                                                           const PlaceRange* range = nullptr);
std::unique_ptr<char16_t[], FreeDeleter> MakeArticleExport(const ArticleText& text,
                                                           const PlaceRange* range,
                                                           ExportForm form);

// The records an export takes: the whole record, or without a range, or the
// part of it inside the range; nothing when the range does not touch it.
std::optional<RecordPart> ExportedPart(const ParagraphRecord& record, const PlaceRange* range);

// Hyphens of a rule's line in the export text for its layout byte.
std::size_t RuleHyphens(std::uint8_t layout);
