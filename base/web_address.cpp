#include "base/web_address.h"

std::u16string_view AddressWithoutScheme(std::u16string_view address) {
    const std::size_t mark = address.find(u"://");
    return mark == std::u16string_view::npos ? address : address.substr(mark + 3);
}
