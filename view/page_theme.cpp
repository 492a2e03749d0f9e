/*
 * Holds the colour tables the page is drawn with and picks one from the chosen setting and the
 * system's state. DecidePageTheme is the entry: High Contrast is asked first, then the choice, and
 * the result is returned by value, so the constant tables stay untouched. HighContrastTheme builds
 * its table from four system colours and uses RelativeLuminance to tell a dark window from a light
 * one. ContrastRatio rests on the same luminance. The functions keep no state between calls.
 */
#include "view/page_theme.h"

#include <algorithm>
#include <cmath>

#include "view/text_selection.h"

const PageTheme LightTheme{
    .page = ColourWhite,
    .body = ColourBlack,
    .small = ColourNavy,
    .largeBold = ColourBlue,
    .rule = ColourBlack,
    .hitText = ColourBlue,
    .hitBackground = ColourYellow,
    .titleText = ColourRed,
    .titleBackground = ColourYellow,
    .titleFrame = {ColourRed, ColourRed, ColourWhite, ColourBlue, ColourBlue},
    .selectionText = DefaultSelectionText,
    .selectionBackground = DefaultSelectionBackground,
    .highlights = {HighlightColours[0], HighlightColours[1], HighlightColours[2],
                   HighlightColours[3]},
    .dark = false,
};

// Brown ink on cream paper.
const PageTheme SepiaTheme{
    .page = Rgb(244, 236, 216),
    .body = Rgb(59, 42, 26),
    .small = Rgb(92, 52, 20),
    .largeBold = Rgb(128, 58, 16),
    .rule = Rgb(110, 90, 66),
    .hitText = Rgb(59, 42, 26),
    .hitBackground = Rgb(232, 196, 110),
    .titleText = Rgb(128, 32, 16),
    .titleBackground = Rgb(236, 218, 168),
    .titleFrame = {Rgb(150, 60, 40), Rgb(150, 60, 40), Rgb(244, 236, 216), Rgb(92, 64, 40),
                   Rgb(92, 64, 40)},
    .selectionText = Rgb(244, 236, 216),
    .selectionBackground = Rgb(110, 72, 40),
    // Deeper than Light's: Light's yellow hardly stands out from the page.
    .highlights = {Rgb(246, 210, 60), Rgb(180, 222, 150), Rgb(170, 204, 240), Rgb(244, 176, 196)},
    .dark = false,
};

// Light grey on near black, the headings in soft blues, the hit amber.
const PageTheme DarkTheme{
    .page = Rgb(30, 30, 30),
    .body = Rgb(222, 222, 222),
    .small = Rgb(150, 180, 240),
    .largeBold = Rgb(120, 170, 255),
    .rule = Rgb(150, 150, 150),
    .hitText = Rgb(20, 20, 20),
    .hitBackground = Rgb(240, 200, 80),
    .titleText = Rgb(255, 220, 130),
    .titleBackground = Rgb(60, 48, 16),
    .titleFrame = {Rgb(200, 70, 70), Rgb(200, 70, 70), Rgb(30, 30, 30), Rgb(90, 140, 230),
                   Rgb(90, 140, 230)},
    .selectionText = ColourWhite,
    .selectionBackground = Rgb(38, 79, 120),
    .highlights = {DarkHighlightColours[0], DarkHighlightColours[1], DarkHighlightColours[2],
                   DarkHighlightColours[3]},
    .dark = true,
};

// The result is a reference, to the caller's theme or to the constant Light table, so a theme
// passed in must outlive its use.
const PageTheme& ThemeOrLight(const PageTheme* theme) {
    return theme != nullptr ? *theme : LightTheme;
}

std::optional<ThemeChoice> StoredThemeChoice(std::uint32_t stored) {
    // Dark has the highest number, so one upper bound covers the whole range: 3 gives Dark, 4
    // gives nothing. A choice added after Dark needs this bound moved.
    if (stored > static_cast<std::uint32_t>(ThemeChoice::Dark)) {
        return std::nullopt;
    }
    return static_cast<ThemeChoice>(stored);
}

PageTheme HighContrastTheme(const SystemColours& system) {
    const Colour text = system.windowText;
    const Colour back = system.window;
    // Strictly less, so two colours of equal luminance count as a light page. White text on black
    // compares 0 with 1 and gives dark.
    const bool dark = RelativeLuminance(back) < RelativeLuminance(text);
    // Light tints under dark text, dark ones under light text.
    const Colour* highlights = dark ? DarkHighlightColours : HighlightColours;
    return PageTheme{
        .page = back,
        .body = text,
        .small = text,
        .largeBold = text,
        .rule = text,
        .hitText = system.highlightText,
        .hitBackground = system.highlight,
        .titleText = text,
        .titleBackground = back,
        .titleFrame = {text, text, back, text, text},
        .selectionText = system.highlightText,
        .selectionBackground = system.highlight,
        .highlights = {highlights[0], highlights[1], highlights[2], highlights[3]},
        .dark = dark,
    };
}

PageTheme DecidePageTheme(const ThemeInputs& inputs) {
    if (inputs.highContrast) {
        return HighContrastTheme(inputs.system);
    }
    switch (inputs.choice) {
        case ThemeChoice::Sepia:
            return SepiaTheme;
        case ThemeChoice::Dark:
            return DarkTheme;
        case ThemeChoice::Automatic:
            if (inputs.appsUseDarkMode) {
                return DarkTheme;
            }
            break;
        case ThemeChoice::Light:
            break;
    }
    // Reached by Light and by Automatic in a light app mode. A copy is changed because LightTheme
    // is constant.
    PageTheme light = LightTheme;
    light.selectionText = inputs.system.highlightText;
    light.selectionBackground = inputs.system.highlight;
    return light;
}

namespace {

double Linear(std::uint32_t channel) {
    // The mask keeps the low byte, so callers can pass a whole colour shifted down. 10 gives c of
    // about 0.039, on the straight part of the curve; 255 gives 1.
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Colour colour) {
    return 0.2126 * Linear(colour) + 0.7152 * Linear(colour >> 8) + 0.0722 * Linear(colour >> 16);
}

double ContrastRatio(Colour first, Colour second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // Ordering by max and min makes the arguments interchangeable. The 0.05 keeps the divisor
    // above zero: black and white give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
