// Pieces of the publisher's web address.
#pragma once

#include <string_view>

// The address without its scheme: "https://host" gives "host"; an address
// without "://" is returned whole.
std::u16string_view AddressWithoutScheme(std::u16string_view address);
