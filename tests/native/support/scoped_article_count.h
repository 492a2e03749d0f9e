// Installs the current book's identity with another article count for the
// life of the object, then puts the previous identity back.
#pragma once

#include "base/book_identity.h"

class ScopedArticleCount {
  public:
    explicit ScopedArticleCount(int articles) : previous_(Book()) {
        BookIdentity book = previous_;
        book.articleCount = articles;
        InstallBookIdentity(book);
    }
    ~ScopedArticleCount() { InstallBookIdentity(previous_); }
    ScopedArticleCount(const ScopedArticleCount&) = delete;
    ScopedArticleCount& operator=(const ScopedArticleCount&) = delete;

  private:
    BookIdentity previous_;
};
