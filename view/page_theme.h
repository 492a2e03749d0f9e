// The colours of the page: one table per theme (Light, Sepia, Dark), one
// built from the system's colours for High Contrast, and the choice between
// them. Where the inputs come from (the setting, Windows' app mode, High
// Contrast) is the shell's (app/page_theme_win.h).
#pragma once

#include <cstdint>
#include <optional>

#include "view/drawing_surface.h"

inline constexpr int TitleFrameLines = 5;

// The colours a highlight is filled with, yellow, green, blue and pink, in
// the Light theme and in the dark one; Sepia has its own (page_theme.cpp).
inline constexpr int HighlightColourSlots = 4;
inline constexpr Colour HighlightColours[HighlightColourSlots] = {
    Rgb(255, 236, 110), Rgb(170, 232, 160), Rgb(168, 212, 255), Rgb(255, 188, 216)};
inline constexpr Colour DarkHighlightColours[HighlightColourSlots] = {
    Rgb(70, 58, 0), Rgb(20, 64, 28), Rgb(26, 50, 100), Rgb(88, 26, 62)};

struct PageTheme {
    Colour page;       // the page's background: cleared areas and every text cell
    Colour body;       // ordinary text (also the chooser's rows)
    Colour small;      // StyleSmall text: the small headings and numbered paragraphs
    Colour largeBold;  // StyleLarge with StyleBold: the large headings, the chooser's sections
    Colour rule;       // the rules' bars
    Colour hitText;    // the search hit
    Colour hitBackground;
    Colour titleText;  // the title box after a hit
    Colour titleBackground;
    Colour titleFrame[TitleFrameLines];  // outermost first
    Colour selectionText;
    Colour selectionBackground;
    // Under highlighted text, by the highlight's colour: each of the
    // theme's texts stays as readable on them as on the page.
    Colour highlights[HighlightColourSlots];
    bool dark;  // a dark page: the windows showing it ask for a dark title bar

    bool operator==(const PageTheme&) const = default;
};

// The themes of the View menu; Light is the page as it always was. The
// Light table's selection is Windows' default highlight, standing in for
// the system's, which DecidePageTheme puts there.
extern const PageTheme LightTheme;
extern const PageTheme SepiaTheme;
extern const PageTheme DarkTheme;

// A view without a theme of its own is drawn in Light (printing, tests).
const PageTheme& ThemeOrLight(const PageTheme* theme);

// The setting: stored as its number.
enum class ThemeChoice : std::uint32_t { Automatic = 0, Light = 1, Sepia = 2, Dark = 3 };
inline constexpr ThemeChoice DefaultThemeChoice = ThemeChoice::Automatic;

// The choice a stored number means, or nothing for a number that is none.
std::optional<ThemeChoice> StoredThemeChoice(std::uint32_t stored);

// The system colours that High Contrast and the Light theme's selection
// take (GetSysColor's COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
// COLOR_HIGHLIGHTTEXT).
struct SystemColours {
    Colour window;
    Colour windowText;
    Colour highlight;
    Colour highlightText;
};

// Every colour of the page in the system's colours: text and rules in the
// window's text colour on its background, the hit and the selection in the
// highlight colours, the title box framed in the text colour.
PageTheme HighContrastTheme(const SystemColours& system);

// What the theme shown is decided from.
struct ThemeInputs {
    ThemeChoice choice;
    bool appsUseDarkMode;  // Windows' app mode is dark
    bool highContrast;     // High Contrast is on: it overrides every choice
    SystemColours system;
};

// The theme to show: High Contrast's when it is on; otherwise the chosen
// one, Automatic being Dark in a dark app mode and Light in a light one.
// Light's selection is the system's highlight.
PageTheme DecidePageTheme(const ThemeInputs& inputs);

// WCAG 2 relative luminance (0 to 1) and contrast ratio (1 to 21).
double RelativeLuminance(Colour colour);
double ContrastRatio(Colour first, Colour second);
