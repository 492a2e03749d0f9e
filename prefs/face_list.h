// The typefaces the font dialog lists, gathered during the font enumeration
// into a linked list whose entries are carved from zero-filled blocks of 25.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/app_state.h"
#include "prefs/font_choice.h"

inline constexpr int FaceBlockEntries = 25;

struct FaceEntry {
    FaceEntry* next;                      // enumeration order; null at the end
    char16_t faceName[FaceNameCapacity];  // zero-terminated
    std::uint8_t charSet;                 // 177: Hebrew
    std::uint8_t blockStart;              // 1 on the first entry of a block
};

struct FaceList {
    FaceEntry* head;
    FaceEntry** tail;  // where the next entry is linked
    FaceEntry* blockCursor;
    std::int32_t slotsLeft;
};

using FaceBlockAllocator = void* (*)(std::size_t size);

// Zeroes the record; tail = the head link.
void ResetFaceList(FaceList* list);

// Links one face at the end (the name cut to fit). Returns 1 to go on, or 0
// when a new block cannot be allocated: the faces gathered so far stay.
int AppendFace(FaceList* list, const char16_t* faceName, std::uint8_t charSet,
               FaceBlockAllocator allocate = nullptr);

// Adds a face as the enumeration reports it, which may be once per character
// set: a name already listed (after the cut) is not listed again, but its
// entry becomes Hebrew when this report has the Hebrew character set.
// Returns what AppendFace returns (1 for a name already listed).
int GatherFace(FaceList* list, const char16_t* faceName, std::uint8_t charSet,
               FaceBlockAllocator allocate = nullptr);

// Frees every block and resets the record.
void FreeFaceBlocks(FaceList* list);

// The entry with exactly this name (case-sensitive), or null.
const FaceEntry* FindFace(const FaceList* list, const char16_t* faceName);

// The Culmus faces, in the order the first start prefers them.
inline constexpr const char16_t* CulmusFaces[] = {u"David CLM", u"Frank Ruehl CLM", u"Miriam CLM",
                                                  u"Nachlieli CLM", u"Simple CLM"};

// The face selected when no face is stored: the first listed Culmus face in
// the order above, else the first Hebrew entry, else the first entry; null
// only for an empty list.
const FaceEntry* FirstStartFace(const FaceList* list);
