// Searching one article text for the stored search string.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "search/match_backward.h"

struct TextHit {
    std::uint32_t position = 0;  // offset of the hit's highest byte; 0: no hit
    std::uint32_t length = 0;

    explicit operator bool() const { return position != 0; }
};

// The first hit of `pattern` at or after `limit` in reading order: records
// whose text ends before the limit are skipped, the record that holds it is
// searched from the limit down, later records whole. A limit beyond every
// record finds nothing. `marked`, when not empty, is the string in reading
// order with its marks (stored_text.h): a logical-form record's clusters
// must carry those marks, and no described record holds a hit.
TextHit FindInText(const ArticleText& text, std::uint32_t limit, const std::uint8_t* pattern,
                   std::int32_t patternLength, std::u16string_view marked = {});

// The same with appState's searchString and its marks.
TextHit FindInText(const ArticleText& text, std::uint32_t limit);

// Where the search goes on after a hit whose lowest byte is `hitStart`: the
// byte below it when that is still inside the hit's record text, otherwise
// just past the record's terminating zero (where it would be for a text cut
// without one), so that the rest of the book follows.
std::uint32_t LimitAfterHit(const ArticleText& text, std::uint32_t hitStart);

// Takes the hits of ForEachHitInText one by one; false ends the walk.
class HitReceiver {
  public:
    virtual bool TakeHit(const ParagraphRecord& record, const TextHit& hit) = 0;

  protected:
    ~HitReceiver() = default;
};

// Every hit of `pattern` in the text, with the record that holds it, in the
// order that FindInText and LimitAfterHit step through them from limit 0,
// found in one walk over the records.
void ForEachHitInText(const ArticleText& text, const std::uint8_t* pattern,
                      std::int32_t patternLength, HitReceiver* receiver,
                      std::u16string_view marked = {});
