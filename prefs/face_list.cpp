#include "prefs/face_list.h"

#include <cstdlib>
#include <cstring>

void ResetFaceList(FaceList* list) {
    *list = FaceList{};
    list->tail = &list->head;
}

namespace {

bool StartBlock(FaceList* list, FaceBlockAllocator allocate) {
    const std::size_t size = sizeof(FaceEntry) * FaceBlockEntries;
    void* block = allocate != nullptr ? allocate(size) : std::malloc(size);
    if (block == nullptr) {
        return false;
    }
    std::memset(block, 0, size);
    list->blockCursor = static_cast<FaceEntry*>(block);
    list->slotsLeft = FaceBlockEntries;
    list->blockCursor->blockStart = 1;
    return true;
}

FaceEntry* FindEntry(const FaceList* list, const char16_t* faceName) {
    for (FaceEntry* entry = list->head; entry != nullptr; entry = entry->next) {
        int i = 0;
        while (i < FaceNameCapacity && entry->faceName[i] == faceName[i] && faceName[i] != 0) {
            ++i;
        }
        if (i < FaceNameCapacity && entry->faceName[i] == faceName[i]) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

int AppendFace(FaceList* list, const char16_t* faceName, std::uint8_t charSet,
               FaceBlockAllocator allocate) {
    if (list->slotsLeft == 0 && !StartBlock(list, allocate)) {
        return 0;
    }
    FaceEntry* entry = list->blockCursor++;
    --list->slotsLeft;
    int i = 0;
    for (; faceName != nullptr && i < FaceNameCapacity - 1 && faceName[i] != 0; ++i) {
        entry->faceName[i] = faceName[i];
    }
    entry->faceName[i] = 0;
    entry->charSet = charSet;
    *list->tail = entry;
    list->tail = &entry->next;
    return 1;
}

void FreeFaceBlocks(FaceList* list) {
    FaceEntry* entry = list->head;
    while (entry != nullptr) {
        // The entries of one block are linked in order, so the next block
        // starts at the first later entry that says so.
        FaceEntry* following = entry->next;
        while (following != nullptr && following->blockStart != 1) {
            following = following->next;
        }
        std::free(entry);
        entry = following;
    }
    ResetFaceList(list);
}

int GatherFace(FaceList* list, const char16_t* faceName, std::uint8_t charSet,
               FaceBlockAllocator allocate) {
    // Compare as the entry would hold the name: cut to fit.
    char16_t name[FaceNameCapacity] = {};
    for (int i = 0; faceName != nullptr && i < FaceNameCapacity - 1 && faceName[i] != 0; ++i) {
        name[i] = faceName[i];
    }
    FaceEntry* listed = FindEntry(list, name);
    if (listed == nullptr) {
        return AppendFace(list, name, charSet, allocate);
    }
    if (charSet == HebrewCharSet) {
        listed->charSet = HebrewCharSet;
    }
    return 1;
}

const FaceEntry* FindFace(const FaceList* list, const char16_t* faceName) {
    return FindEntry(list, faceName);
}

const FaceEntry* FirstStartFace(const FaceList* list) {
    for (const char16_t* culmus : CulmusFaces) {
        if (const FaceEntry* entry = FindFace(list, culmus); entry != nullptr) {
            return entry;
        }
    }
    for (const FaceEntry* entry = list->head; entry != nullptr; entry = entry->next) {
        if (entry->charSet == HebrewCharSet) {
            return entry;
        }
    }
    return list->head;
}
