#include "base/book_identity.h"

#include <utility>

namespace {

BookIdentity& Installed() {
    static BookIdentity book;
    return book;
}

}  // namespace

void InstallBookIdentity(BookIdentity identity) {
    Installed() = std::move(identity);
}

const BookIdentity& Book() {
    return Installed();
}

int LastArticle() {
    return Installed().articleCount;
}

const char16_t* WindowClassName() {
    return Installed().shortTitle.c_str();
}

const char16_t* WindowTitle() {
    return Installed().shortTitle.c_str();
}

const char16_t* LongTitle() {
    return Installed().title.c_str();
}
