// The main window as a screen reader sees it: the article on the screen as
// a document named by its heading, whose value is the text on the screen in
// reading order and whose children are the lines shown.
#pragma once

#include <cstdint>

#include "access/accessible_tree.h"

struct TextView;

// The document of `view` from its top row: one static text child per text
// line that is drawn whole (rules are left out), the lines of a paragraph
// joined by a space in the value and paragraphs ended by CR LF. An empty
// document without a view or text.
AccessTree DescribeArticle(const TextView* view);

// What decides what a screen reader has been told about the screen.
struct ScreenMark {
    std::uint16_t article = 0;
    std::uint16_t topRow = 0;
    std::uint16_t lineCount = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t fontKey = 0;  // size, face and letter base folded together
    bool present = false;
};

ScreenMark MarkScreen(const TextView* view, std::uint16_t article);

struct ScreenChange {
    bool name = false;   // another article: its heading is the new name
    bool value = false;  // other text on the screen
};

ScreenChange CompareScreens(const ScreenMark& before, const ScreenMark& after);
