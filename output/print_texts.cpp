#include "output/print_texts.h"

#include <string_view>

#include "base/app_state.h"
#include "base/book_constants.h"
#include "base/web_address.h"

namespace {

constexpr std::array<char16_t, 4> HeaderMark = {0x00E3, 0x0022, 0x00F1, 0x00E1};
constexpr char16_t CodePageFirstLetter = 0xE0;
constexpr char16_t CodePageLastLetter = 0xFA;
constexpr char16_t UnicodeRaise = 0x5D0 - 0xE0;

struct ErrorEntry {
    std::uint32_t code;
    const char16_t* text;
};

constexpr ErrorEntry ErrorTable[] = {
    {1, u"Struct Size"},
    {2, u"Initialization"},
    {3, u"No Template"},
    {4, u"No hInstance"},
    {5, u"Load String Failure"},
    {6, u"Find Resource Failure"},
    {7, u"Load Resource Failure"},
    {8, u"Lock Resource Failure"},
    {9, u"Memory Allocation Failure"},
    {10, u"Memory Lock Failure"},
    {11, u"No Hook"},
    {12, u"RegisterWindowMessage Fail"},
    {0x1001, u"Setup Failure"},
    {0x1002, u"Parse Failure"},
    {0x1003, u"Return Default Failure"},
    {0x1004, u"Load Driver Failure"},
    {0x1005, u"GetDevMode Fail"},
    {0x1006, u"Init Failure"},
    {0x1007, u"No Printer Drivers Were Found"},
    {0x1008, u"No Default Printer"},
    {0x1009, u"DevMode and DevNames Are For Different Printers"},
    {0x100A, u"Create Information Context  Failure"},
    {0x100B, u"Printer Not Found"},
    {0x100C, u"Default Different"},
    {0xFFFF, u"Dialog Failure"},
};

}  // namespace

std::array<char16_t, 4> HeaderMarkUnits(std::int32_t letterBase) {
    std::array<char16_t, 4> units = HeaderMark;
    if (letterBase == LetterBaseUnicode) {
        for (char16_t& unit : units) {
            if (unit >= CodePageFirstLetter && unit <= CodePageLastLetter) {
                unit = static_cast<char16_t>(unit + UnicodeRaise);
            }
        }
    }
    return units;
}

std::u16string FooterText() {
    std::u16string text(AddressWithoutScheme(PublisherWebAddress));
    text += u" -- ";
    text += LongTitle();
    return text;
}

std::u16string PageNumberText(std::int32_t page) {
    std::u16string text = u" Page ";
    const std::string digits = std::to_string(page);
    text.append(digits.begin(), digits.end());
    return text;
}

const char16_t* PrintErrorText(std::uint32_t code) {
    for (const ErrorEntry& entry : ErrorTable) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return nullptr;
}
