#include "output/clipboard_export_win.h"

#include <cstring>
#include <limits>

#include "base/alloc_or_quit.h"
#include "base/app_state.h"
#include "output/export_text.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "view/text_view.h"

namespace {

// Zero-filled: the block is larger than its data, and the spare bytes are
// handed on with it (Wine gives X the whole block).
constexpr UINT ClipboardBlockFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;

UINT RichTextFormat() {
    return RegisterClipboardFormatW(L"Rich Text Format");
}

// Bytes of clipboard data before its first zero byte (or zero UTF-16 unit
// for text), never beyond the `size` bytes of its block.
std::size_t DataLength(const char* data, std::size_t size, bool unicodeText) {
    if (!unicodeText) {
        const void* zero = std::memchr(data, 0, size);
        return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - data)
                               : size;
    }
    std::size_t units = 0;
    while (2 * units + 1 < size && (data[2 * units] != 0 || data[2 * units + 1] != 0)) {
        ++units;
    }
    return 2 * units;
}

std::size_t UnitCount(const char16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

// A movable, shareable global block, locked; null handle on failure.
struct LockedBlock {
    HGLOBAL handle = nullptr;
    char* bytes = nullptr;
};

LockedBlock AllocLockedBlock(std::size_t size) {
    LockedBlock block;
    block.handle = GlobalAlloc(ClipboardBlockFlags, size);
    if (block.handle == nullptr) {
        return block;
    }
    block.bytes = static_cast<char*>(GlobalLock(block.handle));
    if (block.bytes == nullptr) {
        GlobalFree(block.handle);
        block.handle = nullptr;
    }
    return block;
}

bool AddOverflows(std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b;
}

// The Rich Text document of an export text after `previous` (the
// clipboard's Rich Text, none for a Copy), in a new locked block.
LockedBlock BuildRtfBlock(const char16_t* exportText, const char* previous,
                          std::size_t previousLength) {
    std::unique_ptr<char[], FreeDeleter> body(
        static_cast<char*>(AllocOrQuit(WriteRtfBody(exportText, nullptr) + 1)));
    if (!body) {
        return {};
    }
    const std::size_t bodyLength = WriteRtfBody(exportText, body.get());
    const std::size_t kept = KeptDocumentLength(previous, previousLength);
    if (AddOverflows(kept, bodyLength + RtfHeaderLength + RtfSeparatorLength + 8)) {
        return {};
    }
    const LockedBlock block = AllocLockedBlock(RtfDocumentSize(previous, kept, bodyLength));
    if (block.handle != nullptr) {
        WriteRtfDocument(previous, kept, body.get(), bodyLength, block.bytes);
    }
    return block;
}

// The export text after `previous` (the clipboard's text), in a new locked
// block.
LockedBlock BuildUnicodeTextBlock(const char16_t* exportText, const char* previous,
                                  std::size_t previousLength) {
    const std::size_t textBytes = 2 * (UnitCount(exportText) + 1);
    if (AddOverflows(previousLength, textBytes)) {
        return {};
    }
    const LockedBlock block = AllocLockedBlock(previousLength + textBytes);
    if (block.handle == nullptr) {
        return block;
    }
    if (previousLength != 0) {
        std::memcpy(block.bytes, previous, previousLength);
    }
    std::memcpy(block.bytes + previousLength, exportText, textBytes);
    return block;
}

}  // namespace

std::unique_ptr<char[], FreeDeleter> ReadClipboardData(UINT format, std::size_t* length) {
    *length = 0;
    std::unique_ptr<char[], FreeDeleter> copy;
    if (!OpenClipboard(nullptr)) {
        return copy;
    }
    const UINT wanted = format == 0 ? CF_UNICODETEXT : format;
    HANDLE data = GetClipboardData(wanted);
    const char* bytes = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (bytes == nullptr) {
        CloseClipboard();
        return copy;
    }
    const std::size_t size = GlobalSize(data);
    const std::size_t n = DataLength(bytes, size, wanted == CF_UNICODETEXT);
    // One byte more than the data, so that an empty copy is still a block.
    copy.reset(static_cast<char*>(AllocOrQuit(n + 1)));
    if (copy) {
        std::memcpy(copy.get(), bytes, n);
        *length = n;
    }
    GlobalUnlock(data);
    CloseClipboard();
    return copy;
}

bool ReplaceClipboard(UINT format, HGLOBAL filled) {
    if (filled == nullptr) {
        return false;
    }
    GlobalUnlock(filled);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(filled);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(format, filled) != nullptr;
    if (!set) {
        GlobalFree(filled);
    }
    CloseClipboard();
    return set;
}

void PutRtf(const char16_t* exportText, bool append) {
    const UINT format = RichTextFormat();
    std::size_t previousLength = 0;
    std::unique_ptr<char[], FreeDeleter> previous;
    if (append) {
        previous = ReadClipboardData(format, &previousLength);
    }
    ReplaceClipboard(format, BuildRtfBlock(exportText, previous.get(), previousLength).handle);
}

void PutUnicodeText(const char16_t* exportText, bool append) {
    std::size_t previousLength = 0;
    std::unique_ptr<char[], FreeDeleter> previous;
    if (append) {
        previous = ReadClipboardData(CF_UNICODETEXT, &previousLength);
    }
    const LockedBlock block = BuildUnicodeTextBlock(exportText, previous.get(), previousLength);
    previous.reset();
    ReplaceClipboard(CF_UNICODETEXT, block.handle);
}

void ExportArticle(TextView* view, bool append) {
    if (view == nullptr || !view->text) {
        return;
    }
    const PlaceRange selected = SelectedPlaces(view->selection);
    const auto exportText =
        MakeArticleExport(view->text, view->selection.active ? &selected : nullptr);
    if (!exportText) {
        return;
    }
    if (appState.settings.fontSettings.letterBase > 256) {
        PutRtf(exportText.get(), append);
    } else {
        PutUnicodeText(exportText.get(), append);
    }
}
