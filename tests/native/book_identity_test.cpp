#include "base/book_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/native/support/scoped_article_count.h"

namespace {

// The class holds both names, the title only the short one; books that share
// a short title, or whose names split differently around a blank, get
// classes of their own.
TEST(BookIdentity, WindowClassHoldsPublisherAndShortTitle) {
    const struct {
        std::u16string_view publisher, shortTitle, className;
    } cases[] = {
        {u"Quorvale", u"Belvane - 1-10", u"Quorvale\\Belvane - 1-10"},
        {u"Tamsin & Rook", u"Belvane - 1-10", u"Tamsin & Rook\\Belvane - 1-10"},
        {u"A B", u"C", u"A B\\C"},
        {u"A", u"B C", u"A\\B C"},
        {u"\u05E1\u05E4\u05E8", u"x", u"\u05E1\u05E4\u05E8\\x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowClassNameFor(c.publisher, c.shortTitle), c.className) << c.className.size();
    }
}

TEST(BookIdentity, InstalledBookNamesItsWindow) {
    EXPECT_EQ(std::u16string(WindowClassName()), u"Quorvale\\Belvane - 1-10");
    EXPECT_EQ(std::u16string(WindowTitle()), u"Belvane - 1-10");
    // Another publisher's book of the same short title, installed for a while.
    const BookIdentity sample = Book();
    BookIdentity other = sample;
    other.publisher = u"Tamsin & Rook";
    InstallBookIdentity(other);
    EXPECT_EQ(std::u16string(WindowClassName()), u"Tamsin & Rook\\Belvane - 1-10");
    EXPECT_EQ(std::u16string(WindowTitle()), u"Belvane - 1-10");
    InstallBookIdentity(sample);
    EXPECT_EQ(std::u16string(WindowClassName()), u"Quorvale\\Belvane - 1-10");
    // A change of the article count alone keeps the class.
    ScopedArticleCount count(3);
    EXPECT_EQ(std::u16string(WindowClassName()), u"Quorvale\\Belvane - 1-10");
}

}  // namespace
