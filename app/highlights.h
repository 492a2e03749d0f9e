// The shell's side of the reader's highlights: the one store of the running
// reader, the marks it hands the screen view, and the changes the commands
// make. Platform-free; the menus and the note dialog are highlights_win.
#pragma once

#include <cstdint>
#include <string>

#include "notes/highlight_store.h"
#include "view/text_selection.h"

struct TextView;

inline constexpr char16_t LastHighlightColourName[] = u"HighlightColour";

// The store, read on first use from the settings key's "Highlights" subkey
// and found again in the book as it is.
HighlightStore& ReaderHighlights();
// Forgets the store (tests, and another installed book).
void ResetReaderHighlights();

// Installs the marks of the view's article on the view and keeps them up to
// date before each paint (TextView::refreshMarks).
void ShowHighlightsOn(TextView* view);

// The slot of the innermost highlight drawn at `place` of the view, or 0.
std::uint32_t HighlightAtPlace(const TextView& view, std::uint16_t place);
// The slot of the noted highlight whose margin mark is at (x, y), or 0.
std::uint32_t NoteMarkSlotAt(TextView* view, std::int32_t x, std::int32_t y);

// The colour the last highlight was made in (0 to 3), kept as a setting.
std::uint8_t LastHighlightColour();

// Highlights the view's selection in `colour` with `note` in the view's
// current article; the new highlight's slot, or 0 when nothing was made.
std::uint32_t HighlightSelection(TextView* view, std::uint16_t article, std::uint8_t colour,
                                 const std::u16string& note);
bool RemoveReaderHighlight(std::uint32_t slot);
bool SetHighlightNote(std::uint32_t slot, const std::u16string& note);

// The Unicode text of the places of `range` in reading order, paragraphs
// joined by a space.
std::u16string PassageText(const ArticleText& text, const PlaceRange& range);
