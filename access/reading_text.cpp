#include "access/reading_text.h"

#include "base/app_state.h"
#include "content/article_text.h"
#include "content/logical_record.h"
#include "view/display_converter.h"

namespace {

// The shared converter in the Unicode mode with Reverse off, for one
// conversion; mode and flags are put back afterwards.
class UnicodeConversionScope {
  public:
    UnicodeConversionScope() : mode_(displayConverter.mode), flags_(appState.settings.flags) {
        displayConverter.mode = LetterBaseUnicode;
        appState.settings.flags &= ~FlagReverse;
    }
    ~UnicodeConversionScope() {
        displayConverter.mode = mode_;
        appState.settings.flags = flags_;
    }
    UnicodeConversionScope(const UnicodeConversionScope&) = delete;
    UnicodeConversionScope& operator=(const UnicodeConversionScope&) = delete;

  private:
    std::int32_t mode_;
    std::uint32_t flags_;
};

}  // namespace

std::u16string ReadingText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style) {
    std::u16string text;
    if (bytes == nullptr || count <= 0) {
        return text;
    }
    if (IsLogicalForm(style)) {
        // The logical form's UTF-8 is the reading order already.
        text.resize(static_cast<std::size_t>(count));
        text.resize(
            DecodeLogicalText(bytes, static_cast<std::size_t>(count), text.data(), nullptr));
        return text;
    }
    if ((style & StyleVisualOrder) == 0) {
        for (std::int32_t i = 0; i < count && bytes[i] != 0; ++i) {
            text.push_back(bytes[i]);
        }
        return text;
    }
    const UnicodeConversionScope scope;
    std::int32_t converted = 0;
    const char16_t* units = ToDisplayText(bytes, &displayConverter, count, &converted);
    if (units == nullptr) {
        return text;
    }
    text.assign(units, static_cast<std::size_t>(converted));
    MirrorReverse(text.data(), static_cast<std::int32_t>(text.size()));
    return text;
}

std::u16string TrimSpaces(const std::u16string& text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}
