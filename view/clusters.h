// Clusters of text in its reading order: a character with the combining
// marks that follow it. Lines break and selections end only between them.
#pragma once

// Whether a UTF-16 unit joins the cluster before it: a combining mark
// (Hebrew points and cantillation, the general combining blocks, Arabic
// vowels), a zero-width joiner or non-joiner, a variation selector.
constexpr bool IsClusterContinuation(char16_t c) {
    if (c >= 0x0591 && c <= 0x05C7) {
        // Among them maqaf, paseq, sof pasuq and nun hafukha are punctuation.
        return c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6;
    }
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || c == 0x200C ||
           c == 0x200D || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0xFB1E;
}
