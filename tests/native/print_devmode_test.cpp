#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "output/print_devmode.h"

namespace {

// A DEVMODEW of `declared` bytes plus `extra` driver bytes, named `name`,
// in a blob of `total` bytes (declared + extra when 0).
std::vector<std::uint8_t> DevMode(const std::u16string& name, std::uint16_t declared,
                                  std::uint16_t extra, std::size_t total = 0) {
    std::vector<std::uint8_t> blob(total != 0 ? total : std::size_t{declared} + extra, 0x41);
    for (std::size_t i = 0; i < DevModeNameUnits && 2 * i + 1 < blob.size(); ++i) {
        const char16_t unit = i < name.size() ? name[i] : u'\0';
        blob[2 * i] = static_cast<std::uint8_t>(unit & 0xFF);
        blob[2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
    }
    if (blob.size() >= DevModeFieldsOffset) {
        blob[DevModeSizeOffset] = static_cast<std::uint8_t>(declared & 0xFF);
        blob[DevModeSizeOffset + 1] = static_cast<std::uint8_t>(declared >> 8);
        blob[DevModeDriverExtraOffset] = static_cast<std::uint8_t>(extra & 0xFF);
        blob[DevModeDriverExtraOffset + 1] = static_cast<std::uint8_t>(extra >> 8);
    }
    return blob;
}

TEST(PrintDevMode, PlausibilityOfStoredBlobs) {
    const std::u16string thirtyOne(31, u'P');
    const std::u16string thirtyTwo(32, u'P');
    struct Case {
        const char* name;
        std::vector<std::uint8_t> blob;
        bool plausible;
    };
    const Case cases[] = {
        {"a whole DEVMODEW", DevMode(u"PDF", 220, 0), true},
        {"with its driver's private part", DevMode(u"PDF", 220, 1200), true},
        {"longer than it says", DevMode(u"PDF", 220, 16, 400), true},
        {"an older, shorter DEVMODEW", DevMode(u"PDF", 156, 0), true},
        {"just past dmFields", DevMode(u"PDF", 76, 0), true},
        {"a name of 31 units", DevMode(thirtyOne, 220, 0), true},
        {"empty", {}, false},
        {"shorter than dmFields", DevMode(u"PDF", 220, 0, 75), false},
        {"short of the driver's part", DevMode(u"PDF", 220, 1200, 1419), false},
        {"short of dmSize", DevMode(u"PDF", 220, 0, 219), false},
        {"an odd length short of dmSize", DevMode(u"PDF", 220, 0, 151), false},
        {"dmSize that ends before dmFields", DevMode(u"PDF", 72, 0, 220), false},
        {"dmSize 0", DevMode(u"PDF", 0, 0, 220), false},
        {"dmSize larger than a DEVMODEW", DevMode(u"PDF", 222, 0, 300), false},
        {"dmSize 0xFFFF", DevMode(u"PDF", 0xFFFF, 0xFFFF, 300), false},
        {"an unterminated name", DevMode(thirtyTwo, 220, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlausibleDevMode(c.blob.data(), c.blob.size()), c.plausible) << c.name;
    }
    EXPECT_FALSE(IsPlausibleDevMode(nullptr, 220));
}

}  // namespace
