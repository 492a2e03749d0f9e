// Who the embedded book is and how many articles it has. bookc writes them
// from the book's source into a generated header; the entry point installs
// them before anything else runs, and every part of the reader asks here.
#pragma once

#include <string>
#include <string_view>

struct BookIdentity {
    std::u16string title;       // the long title: About box, print job, footer
    std::u16string shortTitle;  // window title, the settings key's last part
    std::u16string publisher;   // the settings key's middle part, the update product
    std::u16string version;
    std::u16string copyright;
    int articleCount = 0;  // 1 to 16,383
};

void InstallBookIdentity(BookIdentity identity);
const BookIdentity& Book();

// The book's articles are FirstArticle (1) to LastArticle().
inline constexpr int FirstArticle = 1;
int LastArticle();

// The single-instance test looks for both. The title is the short title;
// the class is "PUBLISHER\SHORT TITLE", so that two publishers' books of one
// short title never take each other's window for their own (neither text may
// hold a backslash, so no two books share a class).
std::u16string WindowClassNameFor(std::u16string_view publisher, std::u16string_view shortTitle);
const char16_t* WindowClassName();
const char16_t* WindowTitle();
const char16_t* LongTitle();
