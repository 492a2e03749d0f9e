// The reader's highlights: their stored form, the store over an in-memory
// registry, and finding them again in a changed text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "notes/highlight_record.h"
#include "notes/highlight_store.h"
#include "notes/reanchor.h"
#include "prefs/memory_settings_store.h"
#include "tests/native/support/article_builder.h"

namespace {

// Registry path shared by the store tests; a highlight is one value below it.
const std::u16string Key = u"Software\\Test\\Book\\Highlights";

// One byte per char, with zeros inside the string kept.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Valid as it stands, so a test can break one field at a time. The quote has 4 bytes, so a start
// and end passed in must lie at least 4 apart for the highlight to be encodable.
Highlight Sample(std::uint16_t article = 3, std::uint16_t start = 10, std::uint16_t end = 20) {
    Highlight h;
    h.article = article;
    h.start = start;
    h.end = end;
    h.colour = 2;
    h.time = 0x0123456789ABCDEFull;
    h.note = u"\u05D0\u05D1 note | with \0 zero";
    h.quote = Bytes("abcd");
    return h;
}

// The longest case fills the 16-bit fields, the note and the quote to their limits. The plain one
// has the smallest valid passage, a single byte, quoted by a zero byte that must count as data and
// not as an end.
TEST(HighlightRecord, RoundTripsEveryFieldAtItsLimits) {
    struct Case {
        const char* name;
        Highlight highlight;
    };
    Highlight longest = Sample(0xFFFF, 0, 0xFFFF);
    longest.note.assign(MaxNoteUnits, u'\uFFFF');
    longest.quote.assign(MaxQuoteBytes, 0xFF);
    longest.colour = HighlightColourCount - 1;
    Highlight plain = Sample(1, 0, 1);
    plain.note.clear();
    plain.quote = {0};
    plain.colour = 0;
    plain.time = 0;
    for (const Case& c :
         {Case{"sample", Sample()}, Case{"longest", longest}, Case{"plain", plain}}) {
        const std::vector<std::uint8_t> bytes = EncodeHighlight(c.highlight);
        ASSERT_FALSE(bytes.empty()) << c.name;
        // The size is a header of 19 bytes, the quote, 2 bytes for the note's length and 2 for
        // each of its units. The plain case comes to 19 + 1 + 2 + 0 = 22.
        EXPECT_EQ(bytes.size(), 19 + c.highlight.quote.size() + 2 + 2 * c.highlight.note.size());
        const auto back = DecodeHighlight(bytes.data(), bytes.size());
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_TRUE(*back == c.highlight) << c.name;
    }
}

// Refusal is an empty vector, which cannot be mistaken for a record because a valid one has at
// least a header. Each case starts from a fresh Sample, so just one limit is broken.
TEST(HighlightRecord, RefusesToEncodeWhatBreaksALimit) {
    std::vector<std::pair<const char*, Highlight>> cases;
    Highlight h = Sample();
    h.article = 0;
    cases.emplace_back("article 0", h);
    h = Sample(3, 20, 20);
    cases.emplace_back("empty passage", h);
    h = Sample(3, 21, 20);
    cases.emplace_back("start after end", h);
    h = Sample();
    h.colour = HighlightColourCount;
    cases.emplace_back("unknown colour", h);
    h = Sample();
    h.note.assign(MaxNoteUnits + 1, u'x');
    cases.emplace_back("note too long", h);
    h = Sample();
    h.quote.clear();
    cases.emplace_back("no quote", h);
    h = Sample();
    h.quote.assign(MaxQuoteBytes + 1, 'a');
    cases.emplace_back("quote too long", h);
    // The passage has 2 bytes and the quote still 4, more than the passage can contain.
    h = Sample(3, 10, 12);
    cases.emplace_back("quote longer than the passage", h);
    for (const auto& [name, highlight] : cases) {
        EXPECT_TRUE(EncodeHighlight(highlight).empty()) << name;
    }
}

// The offsets follow the stored form: 0 the form, 2 the article, 4 the start, 8 the colour, 9 a
// reserved byte, 18 the quote's length, and the quote from 19. Numbers are stored low byte first,
// so clearing byte 2 turns article 3 into 0, and writing 30 at byte 4 puts the start after the end
// at 20.
TEST(HighlightRecord, EveryDamagedFormIsRejected) {
    const std::vector<std::uint8_t> good = EncodeHighlight(Sample());
    auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> padded = good;
    // The lengths must account for the data exactly; even one spare zero byte makes the record
    // invalid.
    padded.push_back(0);
    std::vector<std::uint8_t> noteUnitsHigh = good;
    // The quote takes bytes 19 to 22, so the note's length begins at 23.
    noteUnitsHigh[19 + 4] = 0xA1;  // the note's length, low byte: past the data
    std::vector<std::uint8_t> quoteLong = with(18, 200);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 18)},
        {"note without its end", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"quote without its end", std::vector<std::uint8_t>(good.begin(), good.begin() + 21)},
        {"one byte more", padded},
        {"other form", with(0, 2)},
        {"reserved byte set", with(9, 1)},
        {"article 0", with(2, 0)},
        {"unknown colour", with(8, 4)},
        {"start after end", with(4, 30)},
        {"note length past the data", noteUnitsHigh},
        {"quote length past the data", quoteLong},
        {"empty quote", with(18, 0)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(DecodeHighlight(bytes.data(), bytes.size()).has_value()) << name;
    }
}

// Fixture for a store over a registry held in memory. Put plants values as an earlier session
// could have left them, without adding to memory.writes, so that list holds only what the store
// wrote.
class StoreTest : public ::testing::Test {
  protected:
    void Put(std::uint32_t slot, std::uint32_t type, std::vector<std::uint8_t> bytes) {
        memory.Put(Key, HighlightValueName(slot), type, std::move(bytes));
    }
    void Load() { store.Load(&memory, Key); }
    // Slots come in the order of Items(), which is sorted by place in the book and not by slot.
    std::vector<std::uint32_t> Slots() const {
        std::vector<std::uint32_t> slots;
        for (const KeptHighlight& kept : store.Items()) {
            slots.push_back(kept.slot);
        }
        return slots;
    }

    // Declared before the store, and so destroyed after it, because the store goes on writing to
    // it after Load.
    MemorySettingsStore memory;
    HighlightStore store;
};

// The number is padded to five digits, which is just enough for the highest slot.
TEST_F(StoreTest, ValueNamesAreNumberedFromOne) {
    EXPECT_EQ(HighlightValueName(1), u"Highlight00001");
    EXPECT_EQ(HighlightValueName(907), u"Highlight00907");
    EXPECT_EQ(HighlightValueName(MaxHighlights), u"Highlight10000");
}

// A slot is the number in the value's name and stays with its highlight, while the position in
// Items() depends on the article. Replace takes the slot, so slot 1 is rewritten although its
// highlight in article 5 sorts second.
TEST_F(StoreTest, EachChangeIsOneWriteOfItsOwnValueAndSurvivesAReload) {
    Load();
    ASSERT_TRUE(store.Add(Sample(5, 100, 110)));
    ASSERT_TRUE(store.Add(Sample(2, 10, 20)));
    ASSERT_EQ(memory.writes.size(), 2u);
    EXPECT_EQ(memory.writes[0].name, u"Highlight00001");
    EXPECT_EQ(memory.writes[1].name, u"Highlight00002");
    EXPECT_EQ(memory.writes[1].keyPath, Key);

    Highlight edited = Sample(5, 100, 110);
    edited.note = u"changed";
    ASSERT_TRUE(store.Replace(1, edited));
    ASSERT_EQ(memory.writes.size(), 3u);
    EXPECT_EQ(memory.writes[2].name, u"Highlight00001");

    // A second store over the same memory sees only what was really written, not what the first
    // one holds.
    HighlightStore again;
    again.Load(&memory, Key);
    ASSERT_EQ(again.Items().size(), 2u);
    // Book order, whatever the slots.
    EXPECT_EQ(again.Items()[0].highlight.article, 2);
    EXPECT_EQ(again.Items()[1].highlight.note, u"changed");
    EXPECT_EQ(again.DamagedCount(), 0u);
}

// Remove leaves an empty binary value instead of deleting it. Loading stops at the first missing
// number, so a deleted slot 2 would hide slot 3 from the next start.
TEST_F(StoreTest, ARemovedSlotIsEmptiedThenTakenByTheNextHighlight) {
    Load();
    for (std::uint16_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(store.Add(Sample(i)));
    }
    ASSERT_TRUE(store.Remove(2));
    const StoredValue* emptied = memory.Find(Key, u"Highlight00002");
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(emptied->type, ValueTypeBinary);
    EXPECT_TRUE(emptied->data.empty());
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{1, 3}));

    // A reload sees the free slot, not a damaged value, and reads past it.
    Load();
    EXPECT_EQ(store.DamagedCount(), 0u);
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{1, 3}));
    ASSERT_TRUE(store.Add(Sample(9)));
    // The lowest free slot is used first: 2 is filled again, and only then does the numbering
    // continue at 4.
    EXPECT_EQ(memory.writes.back().name, u"Highlight00002");
    ASSERT_TRUE(store.Add(Sample(10)));
    EXPECT_EQ(memory.writes.back().name, u"Highlight00004");
    EXPECT_FALSE(store.Remove(77));
}

// A damaged value still occupies its slot, so a new highlight goes to 7 and not to 2, 3, 4 or 5.
// Loading also continues past it, which is how slot 6 is reached.
TEST_F(StoreTest, DamagedValuesAreCountedSkippedAndNeverWrittenOver) {
    const std::vector<std::uint8_t> good = EncodeHighlight(Sample());
    // Three bytes short, so the note's length promises more than is there.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
    Put(1, ValueTypeBinary, good);
    Put(2, ValueTypeBinary, cut);
    Put(3, ValueTypeText, good);                                      // wrong type
    Put(4, ValueTypeBinary, std::vector<std::uint8_t>(70000, 0x01));  // far too large
    Put(5, ValueTypeNumber, {1, 0, 0, 0});
    Put(6, ValueTypeBinary, good);
    Load();
    EXPECT_EQ(store.DamagedCount(), 4u);
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{1, 6}));
    ASSERT_TRUE(store.Add(Sample(8)));
    EXPECT_EQ(memory.writes.back().name, u"Highlight00007");
    ASSERT_TRUE(store.Remove(1));
    // Only the two writes: every damaged value is as it was.
    EXPECT_EQ(memory.writes.size(), 2u);
    EXPECT_EQ(memory.Find(Key, u"Highlight00002")->data, cut);
}

// Slot 2 is missing, so slot 3 is not read, and the next highlight goes into the gap.
TEST_F(StoreTest, ReadsUpToTheFirstMissingSlotAndNoFurtherThanTheLimit) {
    const std::vector<std::uint8_t> good = EncodeHighlight(Sample());
    Put(1, ValueTypeBinary, good);
    Put(3, ValueTypeBinary, good);
    Load();
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{1}));
    ASSERT_TRUE(store.Add(Sample()));
    EXPECT_EQ(memory.writes.back().name, u"Highlight00002");

    MemorySettingsStore full;
    // Empty values are free slots, not damage. Five of them lie beyond the limit to show that
    // these are not used either.
    for (std::uint32_t slot = 1; slot <= MaxHighlights + 5; ++slot) {
        full.Put(Key, HighlightValueName(slot), ValueTypeBinary, {});
    }
    HighlightStore many;
    many.Load(&full, Key);
    EXPECT_TRUE(many.Items().empty());
    // Free slots are reused; none past the limit is written.
    for (std::uint32_t i = 0; i < MaxHighlights; ++i) {
        ASSERT_TRUE(many.Add(Sample()));
    }
    // With 10000 slots filled, adding fails although slots 10001 to 10005 exist and are empty.
    EXPECT_FALSE(many.Add(Sample()));
    EXPECT_EQ(many.Items().size(), MaxHighlights);
    EXPECT_EQ(full.writes.front().name, u"Highlight00001");
    EXPECT_EQ(full.writes.back().name, u"Highlight10000");
}

// Add and Replace change the list only once the write has succeeded. With no settings store there
// is nowhere to write; with colour 9 the highlight cannot be encoded. In both cases the items stay
// as they were, and the single write counted at the end is the one valid Add.
TEST_F(StoreTest, AFailedWriteChangesNothing) {
    store.Load(nullptr, Key);
    EXPECT_FALSE(store.Add(Sample()));
    EXPECT_TRUE(store.Items().empty());
    Load();
    Highlight bad = Sample();
    bad.colour = 9;
    EXPECT_FALSE(store.Add(bad));
    ASSERT_TRUE(store.Add(Sample()));
    EXPECT_FALSE(store.Replace(1, bad));
    EXPECT_EQ(store.Items()[0].highlight.colour, Sample().colour);
    EXPECT_EQ(memory.writes.size(), 1u);
}

// The two records differ in bit 0x10: the one that has it, 0x31, is turned round and 0x21 is left
// alone. The marks and zeros around the text stay in place and the length is the same, so offsets
// into the article remain valid in the reading bytes.
TEST(ReadingBytes, ReverseOnlyTheTextOfVisualOrderRecords) {
    const ArticleText text = MakeArticle({{0x31, 0, "abc"}, {0x21, 0, "xyz"}});
    const std::vector<std::uint8_t> reading = ReadingBytes(text);
    ASSERT_EQ(reading.size(), text.length);
    const std::string asText(reading.begin(), reading.end());
    // The length is given because the expected bytes contain zeros, which would otherwise end the
    // string.
    EXPECT_EQ(asText, std::string("\x31\0cba\0\x21\0xyz\0\0\0\0", 15));
    EXPECT_EQ(QuoteOf(reading, 2, 5), Bytes("cba"));
    // A range that runs past the text gives no quote at all rather than a shortened one, and so
    // does an empty range.
    EXPECT_EQ(QuoteOf(reading, 2, 200), std::vector<std::uint8_t>{});
    EXPECT_EQ(QuoteOf(reading, 5, 5), std::vector<std::uint8_t>{});
}

// A book made of reading bytes, keyed by article number. An absent article reads as null.
// ArticleCount is the number of entries and not the highest key, so the cases that search several
// articles number them from 1 without gaps.
class Book final : public BookReadings {
  public:
    std::uint16_t ArticleCount() override { return static_cast<std::uint16_t>(texts.size()); }
    const std::vector<std::uint8_t>* Reading(std::uint16_t article) override {
        const auto it = texts.find(article);
        return it == texts.end() ? nullptr : &it->second;
    }
    std::map<std::uint16_t, std::vector<std::uint8_t>> texts;
};

// The quote is searched in the highlight's own article first, then in the others. The passage
// keeps its length of 10, not the quote's 5, but ends with the text: in "..quote" it starts at 2
// and stops at 7. Of several copies the one nearest the old start wins; from 10, the copy at 15 is
// closer than the one at 0. Bytes must match exactly, so "quotE" is not found, and the old
// position then stays.
TEST(Reanchor, FindsThePassageAgainWhereverTheTextMovedIt) {
    struct Case {
        const char* name;
        std::map<std::uint16_t, std::string> book;  // the new version
        Anchoring expected;
        std::uint16_t article, start, end;
    };
    // Made in article 2 on "quote" at 10..20 of a text of 30 bytes.
    const std::string before(10, '.');
    const std::vector<Case> cases = {
        {"unchanged",
         {{2, before + "quote" + std::string(15, '.')}},
         Anchoring::InPlace,
         2,
         10,
         20},
        {"text inserted before",
         {{2, "++++" + before + "quote" + std::string(15, '.')}},
         Anchoring::Moved,
         2,
         14,
         24},
        {"text removed before",
         {{2, "......quote" + std::string(15, '.')}},
         Anchoring::Moved,
         2,
         6,
         16},
        {"two copies: the nearer",
         {{2, "quote......" + std::string(4, '.') + "quote....."}},
         Anchoring::Moved,
         2,
         15,
         25},
        {"article cut short", {{2, "..quote"}}, Anchoring::Moved, 2, 2, 7},
        {"article emptied", {{2, ""}, {1, "........quote......"}}, Anchoring::Moved, 1, 8, 18},
        {"moved to another article",
         {{1, "zz"}, {2, "none here"}, {3, "quote.........."}},
         Anchoring::Moved,
         3,
         0,
         10},
        {"gone",
         {{1, "quot"}, {2, before + "quotE" + std::string(15, '.')}},
         Anchoring::NotFound,
         2,
         10,
         20},
        {"article gone too", {{1, "nothing"}}, Anchoring::NotFound, 2, 10, 20},
    };
    for (const Case& c : cases) {
        Book book;
        for (const auto& [article, text] : c.book) {
            book.texts[article] = Bytes(text);
        }
        Highlight h = Sample(2, 10, 20);
        h.quote = Bytes("quote");
        // The highlight is changed in place, so the lines below read its new position.
        EXPECT_EQ(AnchorInBook(h, book), c.expected) << c.name;
        EXPECT_EQ(h.article, c.article) << c.name;
        EXPECT_EQ(h.start, c.start) << c.name;
        EXPECT_EQ(h.end, c.end) << c.name;
    }
}

// In "xxalpha" the first quote has moved from 0 to 2 and the second is absent. The lost highlight
// stays in the list at its old place with found cleared, so the reader's note is not thrown away.
// The new positions live only in memory, and the stored values keep those from when the highlights
// were made.
TEST(Reanchor, TheStoreKeepsAndMarksWhatItCannotFind) {
    MemorySettingsStore memory;
    HighlightStore store;
    store.Load(&memory, Key);
    Highlight kept = Sample(1, 0, 5);
    kept.quote = Bytes("alpha");
    Highlight lost = Sample(1, 6, 10);
    lost.quote = Bytes("beta");
    ASSERT_TRUE(store.Add(kept));
    ASSERT_TRUE(store.Add(lost));
    Book book;
    book.texts[1] = Bytes("xxalpha");
    store.Anchor(book);
    ASSERT_EQ(store.Items().size(), 2u);
    EXPECT_TRUE(store.Items()[0].found);
    EXPECT_EQ(store.Items()[0].highlight.start, 2);
    EXPECT_FALSE(store.Items()[1].found);
    EXPECT_EQ(store.Items()[1].highlight.start, 6);
    // Finding again writes nothing.
    EXPECT_EQ(memory.writes.size(), 2u);
}

}  // namespace
