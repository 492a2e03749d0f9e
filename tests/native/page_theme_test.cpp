// The page's themes: their colours and contrasts, the choice of the theme
// shown, High Contrast, the stored setting, and the view, the title box and
// the chooser drawn in exactly the colours of the theme they are handed.
#include "view/page_theme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chooser/chooser_view.h"
#include "prefs/page_theme_setting.h"
#include "tests/native/support/chooser_fixture.h"
#include "tests/native/support/settings_fixture.h"
#include "tests/native/support/view_fixture.h"
#include "view/font_cache.h"
#include "view/render.h"

namespace {

// For failure messages. The digits come out as blue, green, red, because red is in the low byte:
// pure red prints as 0000FF, not FF0000.
std::string Hex(Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

// The theme is only pointed to, so a theme built inside a test must outlive the list that names
// it.
struct NamedTheme {
    const char* name;
    const PageTheme* theme;
};

const NamedTheme Themes[] = {{"Light", &LightTheme}, {"Sepia", &SepiaTheme}, {"Dark", &DarkTheme}};

// High Contrast Black and High Contrast White as Windows ships them.
const SystemColours HighContrastBlack{Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(26, 235, 255),
                                      Rgb(0, 0, 0)};
// The four values are, in order, window, window text, highlight and highlight text.
const SystemColours HighContrastWhite{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(55, 0, 110),
                                      Rgb(255, 255, 255)};
// Windows' default colours, outside High Contrast.
const SystemColours StandardColours{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 120, 215),
                                    Rgb(255, 255, 255)};

// The ratio is (lighter + 0.05) / (darker + 0.05), so the order of the arguments doesn't matter
// and equal colours give 1. Black and white give 1.05 / 0.05 = 21; blue on white gives 1.05 /
// 0.1222 = 8.59.
TEST(ContrastTest, FollowsTheWcagDefinition) {
    const struct {
        Colour a;
        Colour b;
        double ratio;
    } cases[] = {
        {ColourBlack, ColourWhite, 21.0},        {ColourWhite, ColourBlack, 21.0},
        {Rgb(119, 119, 119), ColourWhite, 4.48},  // #777 on white, the usual example
        {ColourBlue, ColourWhite, 8.59},         {ColourRed, ColourWhite, 4.0},
        {Rgb(0, 128, 0), ColourWhite, 5.14},     {Rgb(30, 30, 30), Rgb(30, 30, 30), 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << Hex(c.a) << " on " << Hex(c.b);
    }
    // The channels weigh as the definition says: red, green, blue; and a
    // COLORREF keeps red in its low byte.
    EXPECT_NEAR(RelativeLuminance(ColourRed), 0.2126, 1e-9);
    EXPECT_NEAR(RelativeLuminance(Rgb(0, 255, 0)), 0.7152, 1e-9);
    EXPECT_NEAR(RelativeLuminance(ColourBlue), 0.0722, 1e-9);
    // Very dark channels take the straight part of the sRGB curve, a division by 12.92, instead of
    // the power. A channel of 10 is 0.0392 of full scale, just under the point where the curve
    // changes over.
    EXPECT_NEAR(RelativeLuminance(Rgb(10, 10, 10)), 10.0 / 255 / 12.92, 1e-9);
}

// Every text of the page against what it stands on: body text at least
// 7:1, every other text at least 4.5:1; rules (not text) at least 3:1.
TEST(PageThemeTest, EveryTextOfEveryThemeIsReadable) {
    // The colours are named by pointers to members, so a single table of pairs serves for each of
    // the themes. A new text colour in PageTheme is checked only once it has a row here.
    struct Pair {
        const char* what;
        Colour PageTheme::*text;
        Colour PageTheme::*back;
        double least;
    };
    const Pair pairs[] = {
        {"body text", &PageTheme::body, &PageTheme::page, 7.0},
        {"small text", &PageTheme::small, &PageTheme::page, 4.5},
        {"large bold text", &PageTheme::largeBold, &PageTheme::page, 4.5},
        {"search hit", &PageTheme::hitText, &PageTheme::hitBackground, 4.5},
        {"title box", &PageTheme::titleText, &PageTheme::titleBackground, 4.5},
        {"selection", &PageTheme::selectionText, &PageTheme::selectionBackground, 4.5},
        {"rule", &PageTheme::rule, &PageTheme::page, 3.0},
    };
    for (const NamedTheme& named : Themes) {
        for (const Pair& pair : pairs) {
            const std::string what = pair.what;
            // Light's selection is the system's highlight (DecidePageTheme),
            // not a colour of ours; and Light is the page as it always was,
            // whose title box's red on yellow stays at 3.7:1. No other pair
            // of any theme may fall short.
            if (named.theme == &LightTheme && (what == "selection" || what == "title box")) {
                continue;
            }
            // The member pointers are applied to the theme in hand, which picks out the same two
            // roles in each theme.
            const double ratio = ContrastRatio(named.theme->*pair.text, named.theme->*pair.back);
            EXPECT_GE(ratio, pair.least)
                << named.name << " " << what << ": " << Hex(named.theme->*pair.text) << " on "
                << Hex(named.theme->*pair.back);
        }
    }
    // Light's title box was left out of the loop, so its ratio is pinned here instead: yellow has
    // luminance 0.9278 and red 0.2126, and 0.9778 / 0.2626 is 3.72. A change to either colour that
    // moves the ratio by more than 0.01 shows up.
    EXPECT_NEAR(ContrastRatio(LightTheme.titleText, LightTheme.titleBackground), 3.72, 0.01);
}

// Highlighted text stays as readable as on the page, in every theme and in
// both High Contrast schemes Windows ships: body text at least 7:1 on each
// of the four colours, the small and the large bold text at least 4.5:1;
// and each colour stands out from the page and from the other three.
TEST(PageThemeTest, EveryTextIsReadableOnEveryHighlightColour) {
    // These two are named variables because the list below keeps their addresses until the end of
    // the test.
    const PageTheme black = HighContrastTheme(HighContrastBlack);
    const PageTheme white = HighContrastTheme(HighContrastWhite);
    std::vector<NamedTheme> themes(std::begin(Themes), std::end(Themes));
    themes.push_back({"High Contrast Black", &black});
    themes.push_back({"High Contrast White", &white});
    // The names follow the order of the slots in PageTheme::highlights. A new slot needs a name
    // here as well, since a missing one would be a null pointer added to the trace text below.
    const char* const colours[HighlightColourSlots] = {"yellow", "green", "blue", "pink"};
    struct Text {
        const char* what;
        Colour PageTheme::*colour;
        double least;
    };
    const Text texts[] = {
        {"body text", &PageTheme::body, 7.0},
        {"small text", &PageTheme::small, 4.5},
        {"large bold text", &PageTheme::largeBold, 4.5},
    };
    for (const NamedTheme& named : themes) {
        const PageTheme& theme = *named.theme;
        for (int i = 0; i < HighlightColourSlots; ++i) {
            const Colour under = theme.highlights[i];
            SCOPED_TRACE(std::string(named.name) + ", " + colours[i] + " " + Hex(under));
            // In Light the large bold blue sets the tightest lower limit: its luminance is 0.0722,
            // so 4.5:1 asks for a highlight of at least 0.50, while black body text at 7:1 asks
            // only for 0.30.
            for (const Text& text : texts) {
                EXPECT_GE(ContrastRatio(theme.*text.colour, under), text.least) << text.what;
            }
            // This is the limit from the other side. On a white page 1.15:1 means a luminance of
            // at most about 0.86, so a highlight there can't be made paler at will to help the
            // text.
            EXPECT_GE(ContrastRatio(under, theme.page), 1.15) << "against the page";
            // Comparing only with the earlier slots takes each pair once. The test is for plain
            // inequality: two highlights may be close in contrast but not the same colour.
            for (int j = 0; j < i; ++j) {
                EXPECT_NE(under, theme.highlights[j]) << colours[j];
            }
        }
    }
    // Dark's are dark tints under its light text.
    for (const Colour under : DarkTheme.highlights) {
        EXPECT_LT(RelativeLuminance(under), RelativeLuminance(DarkTheme.body));
    }
}

// The values are written out rather than taken from the theme's definition, so that any change to
// Light's look has to be made here too.
TEST(PageThemeTest, LightIsThePageAsItWas) {
    const PageTheme& light = LightTheme;
    EXPECT_EQ(light.page, ColourWhite);
    EXPECT_EQ(light.body, ColourBlack);
    EXPECT_EQ(light.small, Rgb(0, 0, 128));
    EXPECT_EQ(light.largeBold, Rgb(0, 0, 255));
    EXPECT_EQ(light.rule, ColourBlack);
    EXPECT_EQ(light.hitText, Rgb(0, 0, 255));
    EXPECT_EQ(light.hitBackground, Rgb(255, 255, 0));
    EXPECT_EQ(light.titleText, Rgb(255, 0, 0));
    EXPECT_EQ(light.titleBackground, Rgb(255, 255, 0));
    // The frame's five lines in the order of the array: two red, one in the page's white, two
    // blue.
    const Colour frame[] = {Rgb(255, 0, 0), Rgb(255, 0, 0), ColourWhite, Rgb(0, 0, 255),
                            Rgb(0, 0, 255)};
    for (int i = 0; i < TitleFrameLines; ++i) {
        EXPECT_EQ(light.titleFrame[i], frame[i]) << i;
    }
    EXPECT_FALSE(light.dark);
    // Addresses are compared, not colours: ThemeOrLight hands back the very theme it was given,
    // and LightTheme itself for null.
    EXPECT_EQ(&ThemeOrLight(nullptr), &LightTheme);
    EXPECT_EQ(&ThemeOrLight(&DarkTheme), &DarkTheme);
}

TEST(PageThemeTest, OnlyTheDarkThemeIsDarkAndEachThemeIsItsOwn) {
    EXPECT_FALSE(SepiaTheme.dark);
    EXPECT_TRUE(DarkTheme.dark);
    // The two limits leave room for readable text: white on a page of luminance 0.05 still has
    // 1.05 / 0.10 = 10.5:1, and black on one of 0.7 has 0.75 / 0.05 = 15:1.
    EXPECT_LT(RelativeLuminance(DarkTheme.page), 0.05);
    EXPECT_GT(RelativeLuminance(SepiaTheme.page), 0.7);
    EXPECT_NE(SepiaTheme.page, LightTheme.page);
    // The hit and the selection stand out from the page in every theme.
    for (const NamedTheme& named : Themes) {
        // Being different is all that is asked of these backgrounds. How well the text on them
        // reads is checked by the contrast tests.
        EXPECT_NE(named.theme->hitBackground, named.theme->page) << named.name;
        EXPECT_NE(named.theme->selectionBackground, named.theme->page) << named.name;
        EXPECT_NE(named.theme->titleBackground, named.theme->page) << named.name;
    }
}

TEST(PageThemeTest, HighContrastTakesEveryColourFromTheSystem) {
    for (const SystemColours& system : {HighContrastBlack, HighContrastWhite}) {
        const PageTheme theme = HighContrastTheme(system);
        EXPECT_EQ(theme.page, system.window);
        EXPECT_EQ(theme.titleBackground, system.window);
        for (Colour text :
             {theme.body, theme.small, theme.largeBold, theme.rule, theme.titleText,
              theme.titleFrame[0], theme.titleFrame[1], theme.titleFrame[3], theme.titleFrame[4]}) {
            EXPECT_EQ(text, system.windowText);
        }
        EXPECT_EQ(theme.titleFrame[2], system.window);
        // A search hit and a selection share the system's highlight pair, so the two look the same
        // in High Contrast.
        EXPECT_EQ(theme.hitText, system.highlightText);
        EXPECT_EQ(theme.hitBackground, system.highlight);
        EXPECT_EQ(theme.selectionText, system.highlightText);
        EXPECT_EQ(theme.selectionBackground, system.highlight);
    }
    // The two calls differ only in the colours handed in, so the dark flag has to come from those:
    // a black window under white text is dark, a white window under black text isn't.
    EXPECT_TRUE(HighContrastTheme(HighContrastBlack).dark);
    EXPECT_FALSE(HighContrastTheme(HighContrastWhite).dark);
}

// High Contrast overrides whatever is chosen. Without it, only Automatic looks at the app mode;
// Light, Sepia and Dark give the same theme in either mode.
TEST(PageThemeTest, TheThemeShownFollowsTheChoiceTheAppModeAndHighContrast) {
    // The expected Light is a copy with the system's highlight pair put in. Sepia and Dark are
    // expected unchanged, with selection colours of their own.
    PageTheme lightWithSystemSelection = LightTheme;
    lightWithSystemSelection.selectionText = Rgb(1, 2, 3);
    lightWithSystemSelection.selectionBackground = Rgb(4, 5, 6);
    // The highlight and its text get odd, unequal values, so that a swap of the two, or a
    // selection colour not taken from the system, can't pass unseen.
    const SystemColours system{ColourWhite, ColourBlack, Rgb(4, 5, 6), Rgb(1, 2, 3)};
    const PageTheme highContrast = HighContrastTheme(system);
    const struct {
        ThemeChoice choice;
        bool appsDark;
        bool highContrast;
        const PageTheme* expected;
    } cases[] = {
        {ThemeChoice::Automatic, false, false, &lightWithSystemSelection},
        {ThemeChoice::Automatic, true, false, &DarkTheme},
        {ThemeChoice::Light, false, false, &lightWithSystemSelection},
        {ThemeChoice::Light, true, false, &lightWithSystemSelection},
        {ThemeChoice::Sepia, false, false, &SepiaTheme},
        {ThemeChoice::Sepia, true, false, &SepiaTheme},
        {ThemeChoice::Dark, false, false, &DarkTheme},
        {ThemeChoice::Dark, true, false, &DarkTheme},
        {ThemeChoice::Automatic, true, true, &highContrast},
        {ThemeChoice::Light, false, true, &highContrast},
        {ThemeChoice::Sepia, false, true, &highContrast},
        {ThemeChoice::Dark, true, true, &highContrast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << static_cast<int>(c.choice) << ", dark mode "
                                        << c.appsDark << ", high contrast " << c.highContrast);
        // The themes are compared by value, so a colour that differs anywhere the comparison
        // covers fails the case.
        EXPECT_TRUE(DecidePageTheme({c.choice, c.appsDark, c.highContrast, system}) == *c.expected);
    }
}

// 0x100 is there because its low byte is 0: a number cut down to a byte would pass for Automatic.
// The whole 32 bits must match one of the four choices.
TEST(PageThemeTest, StoredNumbersAndTheirChoices) {
    const struct {
        std::uint32_t stored;
        std::optional<ThemeChoice> choice;
    } cases[] = {
        {0, ThemeChoice::Automatic}, {1, ThemeChoice::Light}, {2, ThemeChoice::Sepia},
        {3, ThemeChoice::Dark},      {4, std::nullopt},       {0x100, std::nullopt},
        {0xFFFFFFFF, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredThemeChoice(c.stored), c.choice) << c.stored;
    }
    EXPECT_EQ(DefaultThemeChoice, ThemeChoice::Automatic);
}

// --- the setting ---

using ThemeSettingTest = SettingsTest;

// The bytes of a registry number as stored, lowest first: 0x100 becomes 0, 1, 0, 0.
std::vector<std::uint8_t> Dword(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

TEST_F(ThemeSettingTest, StoredChoiceIsReadAndABadOneFallsBackAndIsRewritten) {
    const struct {
        const char* name;
        std::uint32_t type;  // ValueTypeNone: absent
        // Text is stored as UTF-16 with its closing zero, so the digit 2 takes four bytes: '2', 0,
        // 0, 0.
        std::vector<std::uint8_t> data;
        ThemeChoice choice;
        bool rewritten;
    } cases[] = {
        {"absent", ValueTypeNone, {}, ThemeChoice::Automatic, false},
        {"Automatic", ValueTypeNumber, Dword(0), ThemeChoice::Automatic, false},
        {"Light", ValueTypeNumber, Dword(1), ThemeChoice::Light, false},
        {"Sepia", ValueTypeNumber, Dword(2), ThemeChoice::Sepia, false},
        {"Dark", ValueTypeNumber, Dword(3), ThemeChoice::Dark, false},
        {"unknown number", ValueTypeNumber, Dword(4), ThemeChoice::Automatic, true},
        {"huge number", ValueTypeNumber, Dword(0xFFFFFFFF), ThemeChoice::Automatic, true},
        {"number as text", ValueTypeText, {'2', 0, 0, 0}, ThemeChoice::Sepia, false},
        {"text that is no number", ValueTypeText, {'x', 0, 0, 0}, ThemeChoice::Automatic, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters. Storing Dark sets the choice held in memory, so a load that forgets
        // to fall back to Automatic is noticed; the second reset then removes the value that this
        // store has just written.
        store = MemorySettingsStore{};
        StoreThemeChoice(ThemeChoice::Dark);  // whatever the last case left
        store = MemorySettingsStore{};
        if (c.type != ValueTypeNone) {
            store.Put(SettingsKeyPath(), PageThemeValue, c.type, c.data);
        }
        LoadSettings();
        EXPECT_EQ(CurrentThemeChoice(), c.choice);
        bool found = false;
        const std::vector<std::uint8_t> stored = Stored(PageThemeValue, &found);
        // An absent value stays absent: loading falls back to Automatic without writing the
        // default into the store.
        EXPECT_EQ(found, c.type != ValueTypeNone);
        // A value that can't be used is replaced by the number 0, and text becomes a number in the
        // process. Text that does hold a valid number is taken as it is and keeps its type and
        // bytes.
        if (c.rewritten) {
            EXPECT_EQ(store.Find(SettingsKeyPath(), PageThemeValue)->type, ValueTypeNumber);
            EXPECT_EQ(stored, Dword(0));
        } else {
            EXPECT_EQ(stored, c.data);
        }
        // Each case ends what its LoadSettings began before the next one changes the store and
        // loads again.
        Shutdown();
    }
}

TEST_F(ThemeSettingTest, StoringAChoiceWritesItsNumberAtOnce) {
    LoadSettings();
    for (ThemeChoice choice :
         {ThemeChoice::Dark, ThemeChoice::Sepia, ThemeChoice::Light, ThemeChoice::Automatic}) {
        // Cleared in each round, so that the single write expected below belongs to this choice
        // alone.
        store.writes.clear();
        StoreThemeChoice(choice);
        EXPECT_EQ(CurrentThemeChoice(), choice);
        // An assertion that stops the test, since the lines after it index the first write. It
        // also holds the function to one write for each choice, made without waiting for Shutdown.
        ASSERT_EQ(store.writes.size(), 1u);
        EXPECT_EQ(store.writes[0].name, PageThemeValue);
        EXPECT_EQ(store.writes[0].value.type, ValueTypeNumber);
        EXPECT_EQ(store.writes[0].value.data, Dword(static_cast<std::uint32_t>(choice)));
    }
}

// Anything other than a proper 0 means light. The two-byte value shows this best: its bytes are
// all zero, yet it doesn't count as the number 0.
TEST_F(ThemeSettingTest, AppModeIsDarkOnlyWhenAppsUseLightThemeIsZero) {
    const struct {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> data;
        bool dark;
    } cases[] = {
        {"absent (before Windows 10)", ValueTypeNone, {}, false},
        {"0", ValueTypeNumber, Dword(0), true},
        {"1", ValueTypeNumber, Dword(1), false},
        {"another number", ValueTypeNumber, Dword(2), false},
        {"a REG_DWORD of the wrong size", ValueTypeNumber, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = MemorySettingsStore{};
        if (c.type != ValueTypeNone) {
            store.Put(PersonalizeKeyPath, AppsUseLightThemeValue, c.type, c.data);
        }
        EXPECT_EQ(AppsUseDarkMode(), c.dark);
    }
    // Under the current user, beside the book's own key.
    store = MemorySettingsStore{};
    // This 0 would mean dark under the Personalize key. Under the settings key it must be ignored,
    // just as if the value were absent.
    store.PutNumber(SettingsKeyPath(), AppsUseLightThemeValue, 0);
    EXPECT_FALSE(AppsUseDarkMode());
}

// --- drawing in a theme ---

// Every colour of a theme, to check that drawing uses no other.
std::set<Colour> ColoursOf(const PageTheme& theme) {
    // The highlight colours are left out on purpose of the check: the view drawn below has none
    // set, so one turning up in a draw call would be an error. Colours that a theme uses twice
    // fall together in the set.
    std::set<Colour> colours{theme.page,
                             theme.body,
                             theme.small,
                             theme.largeBold,
                             theme.rule,
                             theme.hitText,
                             theme.hitBackground,
                             theme.titleText,
                             theme.titleBackground,
                             theme.selectionText,
                             theme.selectionBackground};
    // The frame is an array, so its lines are added as a range. Light's five lines add nothing new
    // to the set, for example, as its red, white and blue are there already.
    colours.insert(std::begin(theme.titleFrame), std::end(theme.titleFrame));
    return colours;
}

using ThemedRenderTest = ViewFixture;

// One record for each way a paragraph can take its colour. The lengths matter too: the offsets
// used in the tests count two bytes before each text and a zero after it, so a longer text moves
// all that follow.
const std::vector<RecordSpec> EveryStyle = {
    {0xDC, 0, "dc"},        // large bold upper heading
    {0xD1, 0, "ba"},        // heading, regular
    {0xB2, 0x40, "fe 3."},  // small, with a label
    {0xC7, 0x20, ""},       // a rule
    {0xB1, 0, "ihg"},       // body
    {0x81, 0, "xy"},        // logical order
};

TEST_F(ThemedRenderTest, TheViewAndTheTitleBoxDrawInTheirThemeOnly) {
    const PageTheme highContrast = HighContrastTheme(HighContrastBlack);
    std::vector<NamedTheme> themes(std::begin(Themes), std::end(Themes));
    themes.push_back({"High Contrast", &highContrast});
    for (const NamedTheme& named : themes) {
        SCOPED_TRACE(named.name);
        const PageTheme& theme = *named.theme;
        MakeView(200, 300);
        view->theme = &theme;
        ASSERT_EQ(Layout(EveryStyle), 0);
        // Stored offsets: "dc" 2, "ba" 7, "fe 3." 12, the rule 20, "ihg" 23.
        view->highlightStart = 23;
        // The end is exclusive: 23 to 26 covers the three letters of "ihg", and 26 is the zero
        // after them. The hit lies clear of the selection, which ends at 20, so each can be
        // counted by its own colours.
        view->highlightEnd = 26;
        // Everything from the first record to the rule.
        view->selection =
            TextSelection{true, 0, 20, theme.selectionText, theme.selectionBackground};
        // Forgets whatever was recorded up to here, so that the checks see only the two draws that
        // follow.
        surface.calls.clear();
        // The view is drawn before the title box. The checks on the first and the last fill rely
        // on this order: the page is cleared first and the title's background is filled last.
        ASSERT_EQ(DrawView(view, true), 0);
        DrawTitleBox(view);

        const std::vector<DrawCall> fills = surface.CallsOf(DrawKind::Fill);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.front().textColour, theme.page) << "the cleared page";
        const std::set<Colour> allowed = ColoursOf(theme);
        // Each text colour on its own background.
        const std::set<std::pair<Colour, Colour>> pairs = {
            {theme.body, theme.page},
            {theme.small, theme.page},
            {theme.largeBold, theme.page},
            {theme.hitText, theme.hitBackground},
            {theme.titleText, theme.titleBackground},
            {theme.selectionText, theme.selectionBackground}};
        std::map<std::pair<Colour, Colour>, int> drawn;
        for (const DrawCall& call : surface.calls) {
            // Fills, bars and frames record the colour they use in textColour as well, so this one
            // check covers every kind of call.
            EXPECT_EQ(allowed.count(call.textColour), 1u) << Hex(call.textColour);
            if (call.kind == DrawKind::Bar) {
                EXPECT_EQ(call.textColour, theme.rule);
            }
            if (call.kind == DrawKind::Cell) {
                // Both colours being in the theme isn't enough for text: small text on the hit
                // background, say, would pass the check above and fail here.
                EXPECT_EQ(pairs.count({call.textColour, call.background}), 1u)
                    << Hex(call.textColour) << " on " << Hex(call.background);
                ++drawn[{call.textColour, call.background}];
            }
        }
        // In High Contrast the body, small, large bold and title pairs are all window text on
        // window, so their counts would run into one another.
        if (&theme != &highContrast) {  // there every text is in one colour
            // "ihg" counts here although all of it is a search hit: the paragraph is drawn in its
            // plain colours first, and the hit is drawn again on top in its own.
            EXPECT_EQ((drawn[{theme.body, theme.page}]), 3) << "heading, body, logical order";
            EXPECT_EQ((drawn[{theme.small, theme.page}]), 2) << "label and text";
            EXPECT_EQ((drawn[{theme.largeBold, theme.page}]), 1);
            EXPECT_EQ((drawn[{theme.titleText, theme.titleBackground}]), 2);
        }
        // Only some drawing in the hit and selection colours is asked for; into how many cells it
        // is divided is left open.
        EXPECT_GT((drawn[{theme.hitText, theme.hitBackground}]), 0);
        EXPECT_GT((drawn[{theme.selectionText, theme.selectionBackground}]), 0);
        const std::vector<DrawCall> frames = surface.CallsOf(DrawKind::Frame);
        // The frames are indexed below, so a wrong number must stop the test here.
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(TitleFrameLines));
        for (int i = 0; i < TitleFrameLines; ++i) {
            EXPECT_EQ(frames[i].textColour, theme.titleFrame[i]) << i;
        }
        EXPECT_EQ(fills.back().textColour, theme.titleBackground);
        EXPECT_EQ(surface.CallsOf(DrawKind::Bar).size(), 2u) << "drawn, and again selected";
        EXPECT_EQ(surface.background, 0x00FFFFFFu) << "the surface's colours are restored";
        EXPECT_EQ(surface.textColour, 0x00112233u);
    }
}

TEST_F(ThemedRenderTest, WithoutAThemeTheViewIsLight) {
    MakeView(200, 300);
    ASSERT_EQ(Layout(EveryStyle), 0);
    // A colour that isn't Light's page, so that white cells prove the draw set its own background,
    // and the last check proves it put this one back.
    surface.background = Rgb(9, 9, 9);  // whatever the device context had
    ASSERT_EQ(DrawView(view, true), 0);
    for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
        EXPECT_EQ(call.background, ColourWhite);
    }
    EXPECT_EQ(surface.CallsOf(DrawKind::Fill).front().textColour, ColourWhite);
    EXPECT_EQ(surface.CallsOf(DrawKind::Bar).front().textColour, ColourBlack);
    EXPECT_EQ(surface.background, Rgb(9, 9, 9));
}

// Large bold needs 0x04 and 0x08 together: either alone stays in the body colour. The small bit
// 0x02 wins over both, so 0x0E is small, and 0x10 changes nothing: 0x11 is coloured like 0x01 and
// 0x1C like 0x0C.
TEST(StyleColourTest, EachKeyTakesItsColourFromTheTheme) {
    for (const NamedTheme& named : Themes) {
        const PageTheme& theme = *named.theme;
        const struct {
            std::uint32_t key;
            Colour colour;
        } cases[] = {
            {0x01, theme.body}, {0x02, theme.small},     {0x0C, theme.largeBold},
            {0x04, theme.body}, {0x08, theme.body},      {0x0E, theme.small},
            {0x11, theme.body}, {0x1C, theme.largeBold}, {StyleTiny, theme.body},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(StyleColour(c.key, theme), c.colour) << named.name << " key " << c.key;
        }
    }
}

using ThemedChooserTest = ChooserFixture;

// The contents rows follow the same rule as the page: style 0xCC has both large bold bits and
// takes that colour, while 0x81 takes the body colour.
TEST_F(ThemedChooserTest, RowsAreDrawnInTheTheme) {
    for (const NamedTheme& named : Themes) {
        SCOPED_TRACE(named.name);
        const PageTheme& theme = *named.theme;
        MakeView(200, 100);
        view->theme = &theme;
        ASSERT_EQ(Layout(TocBytes({{0xBFFE, 0xCC, 1, "abcd"}, {0x4007, 0x81, 2, "efg"}})), 0);
        surface.calls.clear();
        ASSERT_EQ(DrawToc(view, true), 0);
        const std::vector<DrawCall> fills = surface.CallsOf(DrawKind::Fill);
        // The single fill is the clearing of the page; the rows get no fill of their own.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].textColour, theme.page);
        const std::vector<DrawCall> cells = surface.CallsOf(DrawKind::Cell);
        // One cell for each row, in the order of the entries, which lets the section and the
        // article be told apart by index.
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0].textColour, theme.largeBold) << "the section";
        EXPECT_EQ(cells[1].textColour, theme.body) << "the article";
        for (const DrawCall& cell : cells) {
            EXPECT_EQ(cell.background, theme.page);
        }
        // The chooser, like the view, must leave the surface's background as it was before the
        // draw.
        EXPECT_EQ(surface.background, 0x00FFFFFFu);
    }
}

}  // namespace
