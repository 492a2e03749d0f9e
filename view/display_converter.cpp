#include "view/display_converter.h"

#include <algorithm>
#include <cstdlib>

#include "base/app_state.h"
#include "content/mirrored_bracket.h"

// Rests at 0x61 so that a logical-order text converted before any
// visual-order one is shown as it is stored.
DisplayConverter displayConverter{nullptr, 0, LetterBaseStored};

namespace {

std::int32_t CurrentLetterBase() {
    return appState.settings.fontSettings.letterBase;
}

bool ReverseIsOn() {
    return (appState.settings.flags & FlagReverse) != 0;
}

char16_t* NewBuffer(std::int32_t length) {
    return static_cast<char16_t*>(
        std::malloc(2 * static_cast<std::size_t>(length) + sizeof(char16_t)));
}

std::int32_t ConvertInto(char16_t* out, const std::uint8_t* bytes, std::int32_t length,
                         std::int32_t mode) {
    std::int32_t i = 0;
    for (; i < length && bytes[i] != 0; ++i) {
        const std::uint8_t byte = bytes[i];
        if (mode == LetterBaseStored) {
            out[i] = byte;
        } else if (byte >= FirstLetterCode && byte <= LastLetterCode) {
            out[i] = static_cast<char16_t>(mode + (byte - FirstLetterCode));
        } else if (byte == StoredBraceCode) {
            out[i] = u'{';
        } else {
            out[i] = byte;
        }
    }
    out[i] = 0;
    return i;
}

void ReverseIfAsked(char16_t* text, std::int32_t converted, std::int32_t mode) {
    if (converted > 0 && mode != LetterBaseStored && ReverseIsOn()) {
        MirrorReverse(text, converted);
    }
}

// Characters that keep their own left-to-right order inside reversed text.
bool IsLeftToRightRunCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsHebrewLetter(char16_t c, std::int32_t letterBase) {
    return letterBase != NoHebrewLetters && c >= letterBase &&
           c <= letterBase + (LastLetterCode - FirstLetterCode);
}

}  // namespace

char16_t* ToDisplayText(const std::uint8_t* bytes, DisplayConverter* converter, std::int32_t length,
                        std::int32_t* converted) {
    length = std::max<std::int32_t>(length, 0);
    const std::int32_t mode =
        (converter != nullptr && converter->mode != 0) ? converter->mode : CurrentLetterBase();
    char16_t* out = nullptr;
    if (converter != nullptr && converter->buffer && converter->capacity >= length) {
        out = converter->buffer.get();
    } else {
        out = NewBuffer(length);
        if (out == nullptr) {
            return nullptr;
        }
        if (converter != nullptr) {
            converter->buffer.reset(out);
            converter->capacity = length;
        }
    }
    const std::int32_t count = bytes != nullptr ? ConvertInto(out, bytes, length, mode) : 0;
    out[count] = 0;
    ReverseIfAsked(out, count, mode);
    if (converted != nullptr) {
        *converted = count;
    }
    return out;
}

std::unique_ptr<char16_t[], FreeDeleter> ToDisplayText(const std::uint8_t* bytes,
                                                       std::int32_t length) {
    return std::unique_ptr<char16_t[], FreeDeleter>(ToDisplayText(bytes, nullptr, length));
}

int MirrorReverse(char16_t* text, std::int32_t length, std::int32_t letterBase) {
    if (text == nullptr || length <= 0) {
        return 0;
    }
    std::reverse(text, text + length);
    const auto inRun = [letterBase](char16_t c) {
        return IsLeftToRightRunCharacter(c) && !IsHebrewLetter(c, letterBase);
    };
    for (std::int32_t i = 0; i < length;) {
        if (!inRun(text[i])) {
            if (!IsHebrewLetter(text[i], letterBase)) {
                text[i] = static_cast<char16_t>(MirroredBracket(text[i]));
            }
            ++i;
            continue;
        }
        std::int32_t end = i;
        while (end < length && inRun(text[end])) {
            ++end;
        }
        std::reverse(text + i, text + end);
        i = end;
    }
    return 0;
}

void MirrorReverseSources(const char16_t* shown, std::int32_t length, std::int32_t* source) {
    for (std::int32_t i = 0; i < length;) {
        std::int32_t end = i + 1;
        if (IsLeftToRightRunCharacter(shown[i])) {
            while (end < length && IsLeftToRightRunCharacter(shown[end])) {
                ++end;
            }
        }
        // The run [i, end) of the reversed text, put back in its own order:
        // its characters came, in order, from length - end up.
        for (std::int32_t j = i; j < end; ++j) {
            source[j] = length - end + (j - i);
        }
        i = end;
    }
}

namespace {
bool IsVisualOrder(std::uint8_t style) {
    return (style & StyleVisualOrder) != 0;
}
}  // namespace

ConverterModeScope::ConverterModeScope(std::uint8_t style) : visual_(IsVisualOrder(style)) {
    if (visual_) {
        displayConverter.mode = CurrentLetterBase();
    }
}

ConverterModeScope::~ConverterModeScope() {
    if (visual_) {
        displayConverter.mode = LetterBaseStored;
    }
}
