/*
 * Checks the allocation that gives memory or ends the program, the clearing of the global state,
 * and the flag word with the page steps read from it. The allocation tests record messages instead
 * of showing them, and the failing one installs a handler that only counts, so the test process
 * goes on. A last test ties some of the book's constants together.
 */
#include "base/app_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "base/alloc_or_quit.h"
#include "base/book_constants.h"
#include "tests/native/support/recording_presenter.h"

namespace {

// At file scope because the handler takes no arguments through which to count.
int shutdownCalls = 0;
void CountShutdown() {
    ++shutdownCalls;
}

TEST(AllocOrQuit, GivesMemoryWithoutMessage) {
    RecordingPresenter presenter;
    void* block = AllocOrQuit(64);
    ASSERT_NE(block, nullptr);
    std::free(block);
    EXPECT_TRUE(presenter.shown.empty());
}

TEST(AllocOrQuit, OnFailureShowsTheMessageAndShutsDown) {
    RecordingPresenter presenter;
    shutdownCalls = 0;
    ShutdownHandler previous = SetShutdownHandler(&CountShutdown);
    // No allocator can meet a request this near the top of the address range. Since the counting
    // handler returns, AllocOrQuit returns too, with null.
    EXPECT_EQ(AllocOrQuit(SIZE_MAX - 64), nullptr);
    SetShutdownHandler(previous);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, u"There is not enough memory, aborting");
    EXPECT_EQ(presenter.shown[0].caption, u"Error");
    EXPECT_EQ(presenter.shown[0].style, MessageIconError);
    EXPECT_EQ(presenter.shown[0].owner, nullptr);
    EXPECT_EQ(shutdownCalls, 1);
}

TEST(AppState, ResetZeroFillsEverything) {
    appState.settings.flags = DefaultFlags;
    appState.gutter = 10;
    appState.settings.fontSettings.faceName[0] = u'X';
    ResetAppState();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&appState);
    // Going byte by byte also covers padding and fields that no test names.
    for (std::size_t i = 0; i < sizeof appState; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(AppState, DefaultFlagsHaveTheDescribedBits) {
    EXPECT_EQ(DefaultFlags, 0xD1140040u);
    EXPECT_NE(DefaultFlags & FlagScrollBar, 0u);
    EXPECT_EQ(DefaultFlags & (FlagScrollBarLeft | FlagReverse), 0u);
    EXPECT_EQ((DefaultFlags & FlagKeyPageStep) >> 20, 1u);
    EXPECT_EQ((DefaultFlags & FlagClickPageStep) >> 24, 1u);
    EXPECT_NE(DefaultFlags & FlagClickVertical, 0u);
    EXPECT_NE(DefaultFlags & FlagClickPaging, 0u);
}

// Fields of 2 and 4 give half the rows, rounded down, so 21 gives 10; 0, 1 and 3 give one row
// less, so 20 gives 19. Bits outside the mask are ignored, and no rows gives -1, with no lower
// limit applied.
TEST(AppState, PageStepFollowsTheFieldValue) {
    const struct {
        std::uint32_t flags;
        std::uint32_t mask;
        int rows;
        int step;
    } cases[] = {
        {DefaultFlags, FlagKeyPageStep, 20, 19}, {0x00200000, FlagKeyPageStep, 20, 10},
        {0x00400000, FlagKeyPageStep, 21, 10},   {0x00300000, FlagKeyPageStep, 20, 19},
        {0x00000000, FlagKeyPageStep, 20, 19},   {0x02000000, FlagClickPageStep, 9, 4},
        {0x04000000, FlagKeyPageStep, 20, 19},   {DefaultFlags, FlagClickPageStep, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageStep(c.flags, c.mask, c.rows), c.step) << std::hex << c.flags;
    }
}

TEST(BookConstants, PublisherAddressIsSchemeAndHost) {
    const std::u16string address = PublisherWebAddress;
    EXPECT_NE(address.find(u"://"), std::u16string::npos);
    EXPECT_NE(address.back(), u'/');
    EXPECT_EQ(std::u16string(WindowTitle()), u"Belvane - 1-10");
    EXPECT_EQ(TableOfContentsArticle + ArticleResourceBase, 32767);
}

}  // namespace
