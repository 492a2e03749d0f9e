#include "base/book_identity.h"

#include <utility>

namespace {

BookIdentity& Installed() {
    static BookIdentity book;
    return book;
}

std::u16string& InstalledClassName() {
    static std::u16string name;
    return name;
}

}  // namespace

void InstallBookIdentity(BookIdentity identity) {
    Installed() = std::move(identity);
    InstalledClassName() = WindowClassNameFor(Installed().publisher, Installed().shortTitle);
}

const BookIdentity& Book() {
    return Installed();
}

int LastArticle() {
    return Installed().articleCount;
}

std::u16string WindowClassNameFor(std::u16string_view publisher, std::u16string_view shortTitle) {
    std::u16string name(publisher);
    name += u'\\';
    name += shortTitle;
    return name;
}

const char16_t* WindowClassName() {
    return InstalledClassName().c_str();
}

const char16_t* WindowTitle() {
    return Installed().shortTitle.c_str();
}

const char16_t* LongTitle() {
    return Installed().title.c_str();
}
