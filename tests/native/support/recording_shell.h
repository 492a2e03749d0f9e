// A search shell that records what the search asked of it, in order, and
// makes the asked article current as the real shell does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/current_article.h"
#include "search/search_shell.h"

class RecordingShell : public SearchShell {
  public:
    void MakeArticleCurrent(std::uint16_t article) override {
        calls.push_back("current " + std::to_string(article));
        SetCurrentArticle(article);
    }
    void RepaintView() override { calls.push_back("repaint"); }
    void UpdateBookmarkCheck() override { calls.push_back("bookmark"); }
    std::vector<std::string> calls;
};
