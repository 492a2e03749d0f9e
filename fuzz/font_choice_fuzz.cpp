// The font dialog's window-free half on stored font settings of any bytes
// (face name without a terminator, any size, any base) and on any face
// names the enumeration may report: the size list, the sample, opening and
// committing, the face blocks, each face listed once and the first-start
// face; and the update address's escaping.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "prefs/face_list.h"
#include "prefs/font_choice.h"
#include "prefs/update_address.h"

namespace {

std::int32_t Number(const std::uint8_t* data) {
    std::uint32_t value;
    std::memcpy(&value, data, 4);
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Size, base and the radio flags, then UTF-16 text: the stored face name
    // (its first 32 units) and face names for the list, split at zero units.
    if (size < 9) {
        return 0;
    }
    FontSettings font{};
    font.pointSize = Number(data);
    font.letterBase = Number(data + 4);
    const std::uint8_t flags = data[8];
    std::u16string text((size - 9) / 2, u'\0');
    std::memcpy(text.data(), data + 9, text.size() * 2);
    std::memcpy(font.faceName, text.data(),
                std::min<std::size_t>(text.size(), FaceNameCapacity) * 2);

    OpenFontSettings(&font);
    RadioForBase(font.letterBase);
    char16_t sample[SampleTextCapacity];
    FillSampleText(font.letterBase, sample);
    for (std::int32_t entry : SizeListEntries(font.pointSize)) {
        if (ParseSizeText(SizeText(entry)) != entry && entry >= 0) {
            std::abort();  // a listed size reads back as itself
        }
    }

    FaceList list;
    ResetFaceList(&list);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\0', start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        const std::u16string name = text.substr(start, end - start);
        // Every other name's report has the Hebrew set, so names repeat in both.
        const auto charSet =
            static_cast<std::uint8_t>((start & 1) != 0 ? HebrewCharSet : name.size());
        GatherFace(&list, name.c_str(), charSet);
        FindFace(&list, name.c_str());
        start = end + 1;
    }
    for (const FaceEntry* entry = list.head; entry != nullptr; entry = entry->next) {
        if (FindFace(&list, entry->faceName) != entry) {
            std::abort();  // each face is listed once
        }
    }
    if ((FirstStartFace(&list) == nullptr) != (list.head == nullptr)) {
        std::abort();
    }
    const FontChoice choice{text.c_str(), ParseSizeText(text), (flags & 1) != 0, (flags & 2) != 0};
    CommitFontChoice(&font, choice);
    if (std::u16string_view(font.faceName).size() >= FaceNameCapacity) {
        std::abort();
    }
    FreeFaceBlocks(&list);
    EscapeQueryText(text);
    return 0;
}
