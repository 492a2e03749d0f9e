// Another program's CF_HTML, as Append finds it on the clipboard: any bytes.
// When they have a header to append to, the appended HTML must hold them
// whole (the header's numbers aside) with the fragment where theirs ended,
// fill exactly its planned size, and read back with every offset moved as
// the bytes it pointed at moved (those into the header itself kept).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "output/html_export.h"

namespace {

constexpr char Fragment[] = "<div dir=\"rtl\">\xD7\x90</div>";
constexpr std::size_t FragmentLength = sizeof Fragment - 1;

bool Same(const char* a, const char* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* held = reinterpret_cast<const char*>(data);
    const std::optional<HtmlHeader> header = ReadHtmlHeader(held, size);
    const std::optional<HtmlClipboardPlan> plan = PlanHtmlClipboard(held, size, FragmentLength);
    if (!header || size == 0) {
        if (plan && size != 0) {
            std::abort();  // appended to data without a header
        }
        return 0;
    }
    if (!plan) {
        std::abort();  // a header of a block this small always takes a fragment
    }
    char* out = static_cast<char*>(std::malloc(plan->size));
    WriteHtmlClipboard(*plan, held, out);
    std::memcpy(out + plan->fragmentAt, Fragment, FragmentLength);
    const std::size_t growth = plan->fragmentAt - header->fragmentEnd;
    const std::size_t end = header->fragmentEnd;
    if (plan->size != size + growth + FragmentLength ||
        !Same(out + header->length + growth, held + header->length, end - header->length) ||
        !Same(out + plan->fragmentAt + FragmentLength, held + end, size - end)) {
        std::abort();
    }
    const std::optional<HtmlHeader> after = ReadHtmlHeader(out, plan->size);
    if (!after || after->length != header->length + growth ||
        after->fragmentEnd != plan->fragmentAt + FragmentLength ||
        after->offsets.size() != header->offsets.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < header->offsets.size(); ++i) {
        const HtmlOffsetField& was = header->offsets[i];
        const HtmlOffsetField& now = after->offsets[i];
        const bool inHeader = was.value < header->length;
        const bool moved = was.value > end || (was.end && was.value == end);
        const std::uint64_t expected =
            inHeader ? was.value : was.value + growth + (moved ? FragmentLength : 0);
        if (now.value != expected || now.digits < HtmlOffsetDigits) {
            std::abort();
        }
    }
    std::free(out);
    return 0;
}
