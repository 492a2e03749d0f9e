#include "prefs/update_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UpdateAddress, Escaping) {
    const struct {
        std::u16string_view text, escaped;
    } cases[] = {
        {u"a b-c", u"a+b%2Dc"}, {u"x:y&z", u"x%3Ay%26z"},   {u"A.Z/09az", u"A.Z/09az"},
        {u"\t", u"%09"},        {u"\x7F", u"%7F"},          {u"\xFF", u"%FF"},
        {u"\x100", u"%100"},    {u"\x5D0", u"%5D0"},        {u"\xFFFF", u"%FFFF"},
        {u"\xABCD", u"%ABCD"},  {u"?=%+", u"%3F%3D%25%2B"}, {std::u16string_view(u"\0", 1), u"%00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeQueryText(c.text), c.escaped);
    }
}

TEST(UpdateAddress, WholeAddress) {
    EXPECT_EQ(UpdateAddress(u"https://www.belvane-books.example"),
              u"https://www.belvane-books.example/cgi-bin/upgrade?p=windows/"
              u"Quorvale/Belvane+%2D+1%2D10&v=1.84a");
    // An address longer than the 200 units of a fixed buffer is never cut.
    const std::u16string host = u"https://" + std::u16string(300, u'h') + u".example";
    const std::u16string address = UpdateAddress(host);
    EXPECT_EQ(address.size(), host.size() + 27 + 27 + 8);
    EXPECT_EQ(address.substr(0, host.size()), host);
    EXPECT_EQ(address.substr(host.size()),
              u"/cgi-bin/upgrade?p=windows/Quorvale/Belvane+%2D+1%2D10&v=1.84a");
}

}  // namespace
