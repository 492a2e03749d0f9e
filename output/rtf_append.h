// Appending an article to a Rich Text document that another program may have
// written: its state at the end is not ours (another \uc, left-to-right
// paragraphs, its own fonts and colours), so the separator and the article
// put back what our header sets, with our font and colours added to the
// document's tables and named by their numbers there.
#pragma once

#include <cstddef>
#include <string>

// Bytes inserted into the previous document at `at` (an offset into it).
struct RtfInsertion {
    std::size_t at = 0;
    std::string text;
};

// What an article appended to a previous document adds before its body.
struct RtfAppendPlan {
    RtfInsertion font;           // our font entry, or a whole font table
    RtfInsertion colours;        // our black and red, or a whole colour table
    std::size_t openGroups = 0;  // groups of the document still open at its end
    std::string separator;       // the state reset, the separator line, our state
};

// Scans the kept bytes of the previous document for its font table and
// colour table at the document's top level (\bin data and escapes skipped)
// and plans the additions. A document that starts with our own header
// already holds our font and colours: it gets no insertions.
RtfAppendPlan PlanRtfAppend(const char* previous, std::size_t kept);

// The separator between two articles with the font and colour numbers of
// the document, between a reset of whatever state the document left (a
// fresh paragraph, plain characters, \uc0, our font) and our header's
// paragraph and character state (\pard\rtlpar\qr, our font at 10 points,
// also for right-to-left text, \uc0).
std::string AppendSeparator(unsigned font, unsigned black, unsigned red);
