// Putting an article on the screen view, the platform-free half of
// GoToArticle and CreateScreenView (the Win32 half repaints).
#pragma once

#include <cstdint>

struct TextView;

// Makes `article` current, loads it and lays it out on `view` from its first
// row, releasing the previous text. 1 when it cannot be loaded: the previous
// article number is put back and the view is unchanged. 0 otherwise.
int LoadArticleIntoView(TextView* view, std::uint16_t article);

// The screen view's first layout: currentArticle, scrolled to lastPosition
// so that the reader reopens where it was left. 1 when the article cannot be
// loaded (the view stays empty), else 0.
int LayOutFirstArticle(TextView* view);
