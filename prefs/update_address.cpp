#include "prefs/update_address.h"

#include "base/book_identity.h"

namespace {

bool KeptAsItIs(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= u'a' && unit <= u'z') || unit == u'.' || unit == u'/';
}

// "%" and the unit in upper-case hexadecimal, at least two digits.
void AppendEscaped(std::u16string* out, char16_t unit) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    out->push_back(u'%');
    int shift = 12;
    while (shift > 4 && ((unit >> shift) & 0xF) == 0) {
        shift -= 4;
    }
    for (; shift >= 0; shift -= 4) {
        out->push_back(digits[(unit >> shift) & 0xF]);
    }
}

}  // namespace

std::u16string EscapeQueryText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() * 3);
    for (char16_t unit : text) {
        if (unit == u' ') {
            out.push_back(u'+');
        } else if (KeptAsItIs(unit)) {
            out.push_back(unit);
        } else {
            AppendEscaped(&out, unit);
        }
    }
    return out;
}

std::u16string ProductKey() {
    return Book().publisher + u"/" + Book().shortTitle;
}

std::u16string UpdateAddress(std::u16string_view publisher) {
    std::u16string address(publisher);
    address += UpdatePath;
    address += EscapeQueryText(ProductKey());
    address += VersionQueryName;
    address += Book().version;
    return address;
}
