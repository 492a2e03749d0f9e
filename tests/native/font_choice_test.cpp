/*
 * Checks the rules behind choosing a font, without opening a dialog: which sizes are listed, what
 * opening and confirming do to the stored settings, and which face a first start takes. The size
 * tests follow a stored value through OpeningSize, SizeText and ParseSizeText into
 * CommitFontChoice. The face tests feed reports into a FaceList, through AppendFace directly or
 * through GatherFace, which merges repeated names, and then read the linked entries in order. A
 * FaceList has to be reset before its first entry and released with FreeFaceBlocks, and the tests
 * with a limited allocator share two global counters that they set before use.
 */
#include "prefs/font_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/article_text.h"
#include "prefs/face_list.h"
#include "view/font_cache.h"

namespace {

using Sizes = std::vector<std::int32_t>;

// A stored size is inserted in ascending order unless it is already listed, so 52 adds nothing.
// Values from 1 up to the largest standard size qualify: 71 goes in before 72, but 100 is dropped.
// Zero means that no size is stored.
TEST(FontSizeList, StoredSizeTakesItsPlace) {
    const Sizes standard = {10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72};
    const struct {
        std::int32_t pointSize;
        Sizes expected;
    } cases[] = {
        {0, standard},
        {13, {10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72}},
        {52, standard},
        {100, standard},
        {9, {9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72}},
        {1, {1, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72}},
        {71, {10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 71, 72}},
        {-1, standard},  // stored 0xFFFFFFFF: a huge size, not listed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeListEntries(c.pointSize), c.expected) << "pointSize " << c.pointSize;
    }
}

// The first start: with no size stored the list opens on the size the view
// draws the regular text with, and OK without touching the list stores it
// (a stored 0 would leave the regular text at the font mapper's default
// height, the same few pixels at every DPI).
TEST(FontSizeList, OpensOnTheSizeTheViewDrawsAndOkStoresIt) {
    const struct {
        std::int32_t stored;
        std::int32_t committed;  // after OK with the opening selection
    } cases[] = {{0, 16}, {13, 13}, {16, 16}, {72, 72}, {10, 10}};
    for (const auto& c : cases) {
        const std::int32_t opening = OpeningSize(c.stored);
        const Sizes listed = SizeListEntries(c.stored);
        // An opening size missing from the list could not be shown as the selection.
        EXPECT_NE(std::find(listed.begin(), listed.end(), opening), listed.end())
            << "stored " << c.stored << ": " << opening << " is not listed";
        // Ties the dialog to the drawing code: both must settle on the same size for a stored 0,
        // namely 16.
        EXPECT_EQ(opening, StylePointSize(StyleRegular, c.stored)) << "stored " << c.stored;
        FontSettings font{};
        font.pointSize = c.stored;
        // The size makes the same trip as in the dialog, from number to list text and back. The
        // empty face leaves the name alone, so only the size can change here.
        CommitFontChoice(&font, {u"", ParseSizeText(SizeText(opening)), false, true});
        EXPECT_EQ(font.pointSize, c.committed) << "stored " << c.stored;
    }
}

// The value is built up modulo 2^32 and then read as signed, so 4294967295 becomes -1 and
// 4294967312 becomes 16. Empty text gives 0, which CommitFontChoice takes as no choice of size.
// The last view is given its length of 4 explicitly so that it reaches beyond the zero unit, which
// proves that the parser itself stops there.
TEST(FontSizeList, TextAndParseBack) {
    const struct {
        std::u16string_view text;
        std::int32_t value;
    } cases[] = {
        {u"", 0},
        {u"16", 16},
        {u"72", 72},
        {u"4294967295", -1},  // wraps as unsigned 32 bits
        {u"4294967312", 16},  // 2^32 + 16
        {std::u16string_view(u"13\0"
                             u"9",
                             4),
         13},  // ends at the zero unit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSizeText(c.text), c.value);
    }
    EXPECT_EQ(SizeText(13), u"13");
    EXPECT_EQ(SizeText(100), u"100");
}

// The sample holds 27 letters in falling order, so unit i is base + 26 - i: for 0x5D0 it starts at
// 0x5EA and ends at 0x5D0. The zero goes to index 27, so the buffer needs at least 28 units. A
// base near the integer limit is added without signed overflow and cut to 16 bits: 0x7FFFFFF0 + 26
// = 0x8000000A, stored as 0x000A.
TEST(FontSample, LettersDescendFromTheLast) {
    char16_t text[SampleTextCapacity];
    const struct {
        std::int32_t base;
        char16_t first, last;
    } cases[] = {{0x5D0, 0x5EA, 0x5D0},
                 {224, 0xFA, 0xE0},
                 {0x61, 0x7B, 0x61},
                 // any stored base: the units wrap at 16 bits, nothing overflows
                 {0x7FFFFFF0, 0x000A, 0xFFF0},
                 {-1, 0x0019, 0xFFFF}};
    for (const auto& c : cases) {
        FillSampleText(c.base, text);
        EXPECT_EQ(text[0], c.first);
        EXPECT_EQ(text[1], c.first - 1);
        EXPECT_EQ(text[26], c.last);
        EXPECT_EQ(text[27], 0);
    }
}

// Follows settings through opening and OK. An empty face or a size of 0 in the choice keeps the
// stored value. A base that fits neither button, such as 97, opens with no button on and survives
// OK unless one is clicked.
TEST(FontChoiceRules, OpeningAndCommitting) {
    const char16_t stored[] = u"David CLM";
    const struct {
        const char* what;
        std::int32_t base;  // stored before opening
        int radio;          // button on at the opening
        // In the order of its fields: face, size, the button for 224, the button for 0x5D0. With
        // both buttons off the stored base stays.
        FontChoice choice;
        std::u16string_view face;  // after OK
        std::int32_t size, finalBase;
    } cases[] = {
        {"no selection keeps size and face",
         0x5D0,
         FontBase5D0,
         {u"", 0, false, true},
         u"David CLM",
         14,
         0x5D0},
        {"a chosen face and size",
         0x5D0,
         FontBase5D0,
         {u"Frank Ruehl CLM", 16, false, true},
         u"Frank Ruehl CLM",
         16,
         0x5D0},
        {"97 kept without a click", 97, 0, {u"", 0, false, false}, u"David CLM", 14, 97},
        {"97 with 224 clicked", 97, 0, {u"", 0, true, false}, u"David CLM", 14, 224},
        {"0 becomes 5D0 on opening",
         0,
         FontBase5D0,
         {u"", 0, false, true},
         u"David CLM",
         14,
         0x5D0},
        {"224 on", 0x5D0, FontBase5D0, {u"", 20, true, false}, u"David CLM", 20, 224},
        {"a face of 40 units is cut to 31",
         224,
         FontBase224,
         {u"0123456789012345678901234567890123456789", 0, true, false},
         u"0123456789012345678901234567890",
         14,
         224},
    };
    for (const auto& c : cases) {
        FontSettings font{};
        // std::end lies past the terminator of the literal, so the zero is copied along with the
        // name.
        std::copy(std::begin(stored), std::end(stored), font.faceName);
        font.pointSize = 14;
        font.letterBase = c.base;
        // Opening comes first because it may rewrite the base; the button is then judged by the
        // base left behind, so a stored 0 shows as 0x5D0.
        OpenFontSettings(&font);
        EXPECT_EQ(RadioForBase(font.letterBase), c.radio) << c.what;
        CommitFontChoice(&font, c.choice);
        // Building the view from the array relies on a terminator within it, which the name of 40
        // units tests: 31 units are kept and then the zero.
        EXPECT_EQ(std::u16string_view(font.faceName), c.face) << c.what;
        EXPECT_EQ(font.pointSize, c.size) << c.what;
        EXPECT_EQ(font.letterBase, c.finalBase) << c.what;
    }
}

// Opening writes into the stored settings themselves, not into a copy, so the change from 0 to
// 0x5D0 remains even when no commit follows. Another base, such as 97, passes through unchanged.
TEST(FontChoiceRules, CancelAfterOpeningChangesOnlyABaseOfZero) {
    FontSettings font{};
    font.letterBase = 0;
    OpenFontSettings(&font);
    EXPECT_EQ(font.letterBase, 0x5D0);
    font.letterBase = 97;
    OpenFontSettings(&font);
    EXPECT_EQ(font.letterBase, 97);
}

// Both conditions have to hold: the face has the Hebrew character set and the second argument is
// false. A true second argument suppresses the switch even for a Hebrew face.
TEST(FontChoiceRules, HebrewFaceSwitchesToUnicode) {
    EXPECT_TRUE(SwitchesToUnicode(HebrewCharSet, false));
    EXPECT_FALSE(SwitchesToUnicode(HebrewCharSet, true));
    EXPECT_FALSE(SwitchesToUnicode(0, false));
}

// Three conditions must hold together: the notice comes from the face list, it reports a selection
// change, and the selected index differs from the one shown. An index of -1 stands for nothing
// shown yet, so moving from -1 to 0 counts as a change. Without the last condition, a click on the
// current face could undo a base the user had picked.
TEST(FontChoiceRules, OnlyAChangedFaceSelectionMaySwitchTheBase) {
    constexpr bool change = true, other = false;
    const struct {
        int list;
        bool selectionChange;
        std::int32_t shown, selected;
        bool maySwitch;
    } cases[] = {
        {FontFaceList, change, 3, 4, true},   // the user moved to another face
        {FontFaceList, change, -1, 0, true},  // a first selection
        {FontFaceList, change, 4, 4, false},  // a click on the face already shown
        {FontFaceList, other, 3, 3, false},   // focus, double click
        {FontFaceList, other, 3, 4, false},   // not a selection notice
        {FontSizeList, change, 3, 4, false},  // a size changes no base
        {FontSizeList, other, 3, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeMaySwitchBase(c.list, c.selectionChange, c.shown, c.selected), c.maySwitch)
            << c.list << " " << c.selectionChange << " " << c.shown << " " << c.selected;
    }
}

// An allocator that fails after a given number of blocks, and counts.
int blocksLeft = 0;
// Both counters are shared by the tests in this process, so a test sets them before it hands out
// LimitedAllocate.
int blocksTaken = 0;
// Once the allowance is used up it returns null, as a failing malloc would. The memory must come
// from malloc because FreeFaceBlocks receives only the list and no release function to match.
void* LimitedAllocate(std::size_t size) {
    if (blocksLeft == 0) {
        return nullptr;
    }
    --blocksLeft;
    ++blocksTaken;
    return std::malloc(size);
}

// Copies the names out, so the result does not depend on the blocks staying allocated.
std::vector<std::u16string> Names(const FaceList& list) {
    std::vector<std::u16string> names;
    for (const FaceEntry* e = list.head; e != nullptr; e = e->next) {
        names.emplace_back(e->faceName);
    }
    return names;
}

// A block is requested only when an entry needs one: 25 faces take one block, the 26th takes a
// second, and no faces take none. When a block is refused, AppendFace returns 0 and the list keeps
// what it had, so 60 faces with two blocks allowed end at 50.
TEST(FaceListBlocks, BlocksOfTwentyFiveInEnumerationOrder) {
    const struct {
        int faces, blocksAllowed;
        int listed, blocks;
    } cases[] = {
        {0, 3, 0, 0},   {1, 3, 1, 1},   {25, 3, 25, 1}, {26, 3, 26, 2},
        {60, 3, 60, 3}, {60, 2, 50, 2}, {5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        FaceList list;
        ResetFaceList(&list);
        blocksLeft = c.blocksAllowed;
        blocksTaken = 0;
        int added = 0;
        for (int i = 0; i < c.faces; ++i) {
            const std::u16string name = u"Face " + SizeText(i);
            // The index doubles as the character set, which lets the loop below check that name
            // and set stayed together; it stays under 60 and fits a byte.
            if (AppendFace(&list, name.c_str(), static_cast<std::uint8_t>(i), LimitedAllocate) ==
                0) {
                break;  // the enumeration stops
            }
            ++added;
        }
        const std::vector<std::u16string> names = Names(list);
        // Fatal, because the loop below indexes names by the position in the list.
        ASSERT_EQ(static_cast<int>(names.size()), c.listed) << c.faces;
        EXPECT_EQ(added, c.listed);
        EXPECT_EQ(blocksTaken, c.blocks);
        int index = 0;
        for (const FaceEntry* e = list.head; e != nullptr; e = e->next, ++index) {
            EXPECT_EQ(names[index], u"Face " + SizeText(index));
            // Entries 0, 25 and 50 open a new block and carry the mark; those between them lie
            // inside a block.
            EXPECT_EQ(e->blockStart, index % FaceBlockEntries == 0 ? 1 : 0);
            EXPECT_EQ(e->charSet, index);
        }
        FreeFaceBlocks(&list);  // ASan reports a block left behind or freed twice
        EXPECT_EQ(list.head, nullptr);
        // tail is the address of the link to fill next. In an empty list that is head itself, so
        // this shows that the list is ready for appending again.
        EXPECT_EQ(list.tail, &list.head);
    }
}

// The whole name has to match, including its case; neither a beginning of a name nor a longer name
// will do. Names are stored cut to 31 units, so the face appended with 40 is found under its first
// 31.
TEST(FaceListBlocks, FindsExactNamesOnly) {
    FaceList list;
    ResetFaceList(&list);
    AppendFace(&list, u"David CLM", 177);
    AppendFace(&list, u"DejaVu Sans", 0);
    AppendFace(&list, u"0123456789012345678901234567890123456789", 5);
    // Fatal, since the next line dereferences the result of the same search.
    ASSERT_NE(FindFace(&list, u"David CLM"), nullptr);
    EXPECT_EQ(FindFace(&list, u"David CLM")->charSet, 177);
    EXPECT_EQ(FindFace(&list, u"DejaVu Sans")->charSet, 0);
    EXPECT_EQ(FindFace(&list, u"david clm"), nullptr);
    EXPECT_EQ(FindFace(&list, u"David"), nullptr);
    EXPECT_EQ(FindFace(&list, u"David CLM Bold"), nullptr);
    ASSERT_NE(FindFace(&list, u"0123456789012345678901234567890"), nullptr);
    FreeFaceBlocks(&list);
}

// One callback of a font enumeration, which may name the same face several times with different
// character sets.
struct Report {
    std::u16string name;
    std::uint8_t charSet;
};
using Reports = std::vector<Report>;

// The list that the enumeration's reports gather into, one report at a time.
FaceList Gathered(const Reports& reports) {
    // Callers only walk and free the returned list. An empty list's tail is the address of its own
    // head, so the tail of a copy need not point into that copy.
    FaceList list;
    ResetFaceList(&list);
    for (const Report& report : reports) {
        // A result of 1 lets the enumeration go on, also for a face already listed. EXPECT is used
        // because gtest's ASSERT macros return void and cannot stand in a function that returns a
        // value.
        EXPECT_EQ(GatherFace(&list, report.name.c_str(), report.charSet), 1);
    }
    return list;
}

// Puts the list into one string, so a mismatch shows names, sets and order at once. Units are
// narrowed to char, so the names must be ASCII, and a space also follows the last entry.
std::string Listed(const FaceList& list) {
    std::string text;
    for (const FaceEntry* e = list.head; e != nullptr; e = e->next) {
        for (const char16_t* unit = e->faceName; *unit != 0; ++unit) {
            text.push_back(static_cast<char>(*unit));
        }
        text += "/" + std::to_string(e->charSet) + " ";
    }
    return text;
}

// 40 units, more than the 31 an entry keeps.
const std::u16string longName = u"0123456789012345678901234567890123456789";

// A face keeps the place of its first report and also that report's character set, unless some
// report says 177, which then stays. In the interleaved case C059 remains 0 despite a later 204,
// while DejaVu Sans moves from 0 to 177 without changing places. Names are compared after cutting,
// otherwise the 40-unit name would be added again on its second report.
TEST(FaceListGathering, EachFaceOnceHebrewWhenAnyReportIs) {
    const struct {
        const char* what;
        Reports reports;
        std::string listed;  // name/charSet in enumeration order
    } cases[] = {
        {"distinct faces", {{u"C059", 0}, {u"David CLM", 177}}, "C059/0 David CLM/177 "},
        {"one face per character set",
         {{u"DejaVu Sans", 0}, {u"DejaVu Sans", 161}, {u"DejaVu Sans", 204}, {u"DejaVu Sans", 0}},
         "DejaVu Sans/0 "},
        {"Hebrew reported first",
         {{u"Nachlieli CLM", 177}, {u"Nachlieli CLM", 0}},
         "Nachlieli CLM/177 "},
        {"Hebrew reported last",
         {{u"DejaVu Sans", 0}, {u"DejaVu Sans", 161}, {u"DejaVu Sans", 177}},
         "DejaVu Sans/177 "},
        {"duplicates interleaved",
         {{u"C059", 0},
          {u"DejaVu Sans", 0},
          {u"C059", 204},
          {u"Miriam CLM", 177},
          {u"DejaVu Sans", 177},
          {u"C059", 0},
          {u"Miriam CLM", 0}},
         "C059/0 DejaVu Sans/177 Miriam CLM/177 "},
        {"names differing in case stay apart",
         {{u"David CLM", 177}, {u"david clm", 0}},
         "David CLM/177 david clm/0 "},
        {"a long name compared as it is cut",
         {{longName, 0}, {longName, 177}, {longName.substr(0, 31), 0}},
         "0123456789012345678901234567890/177 "},
        {"no report", {}, ""},
    };
    for (const auto& c : cases) {
        FaceList list = Gathered(c.reports);
        EXPECT_EQ(Listed(list), c.listed) << c.what;
        FreeFaceBlocks(&list);
    }
}

// Eight rounds of 25 names make 200 reports but only 25 entries. With one block allowed, a
// repeated face that took an entry of its own would need a second block and fail the assertion.
TEST(FaceListGathering, ManyReportsOfFewFacesFillOneBlock) {
    FaceList list;
    ResetFaceList(&list);
    blocksLeft = 1;
    blocksTaken = 0;
    for (int charSet = 0; charSet < 8; ++charSet) {
        for (int face = 0; face < FaceBlockEntries; ++face) {
            const std::u16string name = u"Face " + SizeText(face);
            ASSERT_EQ(GatherFace(&list, name.c_str(), static_cast<std::uint8_t>(charSet),
                                 LimitedAllocate),
                      1);
        }
    }
    EXPECT_EQ(Names(list).size(), static_cast<std::size_t>(FaceBlockEntries));
    EXPECT_EQ(blocksTaken, 1);
    FreeFaceBlocks(&list);
}

// The choice has three stages. A preferred Culmus name wins by its rank, whatever its place in the
// list or its character set, so Miriam CLM with 0 beats Hadasim CLM with 177. Failing that, the
// first entry with the Hebrew set is taken, and failing that, the head of the list. An empty list
// gives null.
TEST(FaceListGathering, FirstStartFace) {
    const struct {
        const char* what;
        Reports reports;
        const char16_t* expected;  // null: none
    } cases[] = {
        {"the first Culmus face in preference order",
         {{u"C059", 0}, {u"Simple CLM", 177}, {u"Miriam CLM", 177}, {u"Frank Ruehl CLM", 177}},
         u"Frank Ruehl CLM"},
        {"David CLM before every other",
         {{u"Nachlieli CLM", 177}, {u"David CLM", 177}, {u"Frank Ruehl CLM", 177}},
         u"David CLM"},
        {"a Culmus face before an earlier Hebrew face",
         {{u"Aharoni CLM", 177}, {u"Simple CLM", 177}},
         u"Simple CLM"},
        {"a Culmus face listed without the Hebrew set still counts",
         {{u"Hadasim CLM", 177}, {u"Miriam CLM", 0}},
         u"Miriam CLM"},
        {"no Culmus face: the first Hebrew one",
         {{u"C059", 0}, {u"Aharoni CLM", 177}, {u"Yehuda CLM", 177}},
         u"Aharoni CLM"},
        {"Hebrew only in a later report of a face",
         {{u"C059", 0}, {u"DejaVu Sans", 0}, {u"Ezra SIL", 0}, {u"Ezra SIL", 177}},
         u"Ezra SIL"},
        {"no Hebrew face: the first entry",
         {{u"DejaVu Sans", 0}, {u"C059", 0}, {u"DejaVu Sans", 204}},
         u"DejaVu Sans"},
        {"a Culmus name in another case is not that face",
         {{u"Tahoma", 0}, {u"david clm", 0}},
         u"Tahoma"},
        {"no face at all", {}, nullptr},
    };
    for (const auto& c : cases) {
        FaceList list = Gathered(c.reports);
        // The result points into the list, so it has to be read before the blocks are freed.
        const FaceEntry* chosen = FirstStartFace(&list);
        if (c.expected == nullptr) {
            EXPECT_EQ(chosen, nullptr) << c.what;
        } else {
            ASSERT_NE(chosen, nullptr) << c.what;
            EXPECT_EQ(std::u16string_view(chosen->faceName), c.expected) << c.what;
        }
        FreeFaceBlocks(&list);
    }
}

}  // namespace
