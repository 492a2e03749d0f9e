#include "output/clipboard_export_win.h"

#include <cstring>
#include <limits>
#include <optional>

#include "base/alloc_or_quit.h"
#include "base/app_state.h"
#include "output/export_text.h"
#include "output/html_export.h"
#include "output/plain_text_export.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "view/text_view.h"

namespace {

// Zero-filled: the block is larger than its data, and the spare bytes are
// handed on with it (Wine gives X the whole block).
constexpr UINT ClipboardBlockFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;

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

// The clipboard's data of one format, copied (Append).
struct HeldData {
    std::unique_ptr<char[], FreeDeleter> bytes;
    std::size_t length = 0;
};

// With the clipboard open: a copy of its data in `format`.
HeldData CopyOpenClipboardData(UINT format) {
    HeldData held;
    HANDLE data = GetClipboardData(format);
    const char* bytes = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (bytes == nullptr) {
        return held;
    }
    const std::size_t n = DataLength(bytes, GlobalSize(data), format == CF_UNICODETEXT);
    // One byte more than the data, so that an empty copy is still a block.
    held.bytes.reset(static_cast<char*>(AllocOrQuit(n + 1)));
    if (held.bytes) {
        std::memcpy(held.bytes.get(), bytes, n);
        held.length = n;
    }
    GlobalUnlock(data);
    return held;
}

struct HeldFormats {
    HeldData richText;
    HeldData unicodeText;
    HeldData html;
};

// What the clipboard holds in our three formats, read in one opening; none
// when it cannot be opened (the Append goes on as a Copy).
HeldFormats ReadHeldFormats() {
    HeldFormats held;
    if (!OpenClipboard(nullptr)) {
        return held;
    }
    held.richText = CopyOpenClipboardData(RichTextFormat());
    held.unicodeText = CopyOpenClipboardData(CF_UNICODETEXT);
    held.html = CopyOpenClipboardData(HtmlFormat());
    CloseClipboard();
    return held;
}

// The Rich Text document of an export text after `previous` (the
// clipboard's Rich Text, none for a Copy), in a new locked block.
HGLOBAL BuildRtfBlock(const char16_t* exportText, const HeldData& previous) {
    std::unique_ptr<char[], FreeDeleter> body(
        static_cast<char*>(AllocOrQuit(WriteRtfBody(exportText, nullptr) + 1)));
    if (!body) {
        return nullptr;
    }
    const std::size_t bodyLength = WriteRtfBody(exportText, body.get());
    const std::size_t kept = KeptDocumentLength(previous.bytes.get(), previous.length);
    if (AddOverflows(kept, bodyLength + RtfHeaderLength + RtfSeparatorLength + 8)) {
        return nullptr;
    }
    const LockedBlock block =
        AllocLockedBlock(RtfDocumentSize(previous.bytes.get(), kept, bodyLength));
    if (block.handle != nullptr) {
        WriteRtfDocument(previous.bytes.get(), kept, body.get(), bodyLength, block.bytes);
    }
    return block.handle;
}

// The plain text after `previous` (the clipboard's text), in a new locked
// block of exactly its units.
HGLOBAL BuildUnicodeTextBlock(const char16_t* plainText, const HeldData& previous) {
    const auto* units = reinterpret_cast<const char16_t*>(previous.bytes.get());
    const std::size_t unitCount = previous.length / 2;
    const std::size_t total = PlainTextUnits(units, unitCount, plainText);
    if (total > std::numeric_limits<std::size_t>::max() / 2) {
        return nullptr;
    }
    const LockedBlock block = AllocLockedBlock(2 * total);
    if (block.handle != nullptr) {
        // The block is suitably aligned for UTF-16 units.
        WritePlainText(units, unitCount, plainText, reinterpret_cast<char16_t*>(block.bytes));
    }
    return block.handle;
}

// The HTML after `previous` (the clipboard's HTML), in a new locked block
// of exactly its bytes and a zero; null also when the previous HTML has no
// header to append to.
HGLOBAL BuildHtmlBlock(HtmlFragmentSource source, const HeldData& previous) {
    source.separator = previous.length != 0;
    std::size_t fragmentLength = 0;
    if (!WriteHtmlFragment(source, nullptr, &fragmentLength)) {
        return nullptr;
    }
    const std::optional<HtmlClipboardPlan> plan =
        PlanHtmlClipboard(previous.bytes.get(), previous.length, fragmentLength);
    if (!plan || AddOverflows(plan->size, 1)) {
        return nullptr;
    }
    const LockedBlock block = AllocLockedBlock(plan->size + 1);
    if (block.handle == nullptr) {
        return nullptr;
    }
    WriteHtmlClipboard(*plan, previous.bytes.get(), block.bytes);
    std::size_t written = 0;
    if (!WriteHtmlFragment(source, block.bytes + plan->fragmentAt, &written) ||
        written != fragmentLength) {
        GlobalUnlock(block.handle);
        GlobalFree(block.handle);
        return nullptr;
    }
    return block.handle;
}

void ReleaseBlock(HGLOBAL block) {
    if (block != nullptr) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

}  // namespace

UINT RichTextFormat() {
    return RegisterClipboardFormatW(L"Rich Text Format");
}

UINT HtmlFormat() {
    return RegisterClipboardFormatW(L"HTML Format");
}

std::unique_ptr<char[], FreeDeleter> ReadClipboardData(UINT format, std::size_t* length) {
    *length = 0;
    if (!OpenClipboard(nullptr)) {
        return nullptr;
    }
    HeldData held = CopyOpenClipboardData(format == 0 ? CF_UNICODETEXT : format);
    CloseClipboard();
    *length = held.length;
    return std::move(held.bytes);
}

bool ReplaceClipboard(ClipboardBlocks blocks) {
    const HGLOBAL all[] = {blocks.richText, blocks.unicodeText, blocks.html};
    const bool built =
        blocks.richText != nullptr && blocks.unicodeText != nullptr && blocks.html != nullptr;
    if (!built || !OpenClipboard(nullptr)) {
        for (HGLOBAL block : all) {
            ReleaseBlock(block);
        }
        return false;
    }
    EmptyClipboard();
    const UINT formats[] = {RichTextFormat(), CF_UNICODETEXT, HtmlFormat()};
    bool set = true;
    for (std::size_t i = 0; i < 3; ++i) {
        GlobalUnlock(all[i]);
        if (SetClipboardData(formats[i], all[i]) == nullptr) {
            GlobalFree(all[i]);
            set = false;
        }
    }
    CloseClipboard();
    return set;
}

void ExportArticle(TextView* view, bool append) {
    if (view == nullptr || !view->text) {
        return;
    }
    const PlaceRange selected = SelectedPlaces(view->selection);
    const PlaceRange* range = view->selection.active ? &selected : nullptr;
    const auto richText = MakeArticleExport(view->text, range, RichTextForm());
    const auto plainText = richText ? MakeArticleExport(view->text, range, PlainTextForm())
                                    : std::unique_ptr<char16_t[], FreeDeleter>();
    if (!plainText) {
        return;
    }
    HeldFormats held;
    if (append) {
        held = ReadHeldFormats();
    }
    const HtmlFragmentSource html{&view->text, range, appState.settings.fontSettings.faceName,
                                  false};
    ClipboardBlocks blocks;
    blocks.richText = BuildRtfBlock(richText.get(), held.richText);
    blocks.unicodeText = BuildUnicodeTextBlock(plainText.get(), held.unicodeText);
    blocks.html = BuildHtmlBlock(html, held.html);
    ReplaceClipboard(blocks);
}
