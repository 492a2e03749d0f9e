// The history of places on its own: jumps, Back, Forward, the cap, the part
// ahead dropped by a new jump, and a jump to the same place.
#include "app/place_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a case: a jump from `a` that reached `b`, or Back or Forward
// from `a`, which must find `b` (or nothing, when `found` is false).
struct Step {
    enum Kind { Jump, Back, Forward } kind;
    Place a;
    Place b{};
    bool found = true;
};

std::string Text(Place place) {
    return std::to_string(place.article) + ":" + std::to_string(place.topRow);
}

// The places behind, newest first, and ahead, nearest first, read by
// walking a copy of the history to both ends.
std::vector<std::string> Behind(PlaceHistory history) {
    std::vector<std::string> places;
    Place target;
    while (history.Back({999, 0}, &target)) {
        places.push_back(Text(target));
    }
    return places;
}

std::vector<std::string> Ahead(PlaceHistory history) {
    std::vector<std::string> places;
    Place target;
    while (history.Forward({999, 0}, &target)) {
        places.push_back(Text(target));
    }
    return places;
}

void RunSteps(PlaceHistory& history, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (step.kind == Step::Jump) {
            history.RecordJump(step.a, step.b);
            continue;
        }
        Place target{7, 7};
        const bool found = step.kind == Step::Back ? history.Back(step.a, &target)
                                                   : history.Forward(step.a, &target);
        EXPECT_EQ(found, step.found);
        if (step.found) {
            EXPECT_EQ(Text(target), Text(step.b));
        } else {
            EXPECT_EQ(Text(target), "7:7") << "nothing found, nothing given";
        }
    }
}

constexpr Place A{1, 0}, A5{1, 5}, B{2, 0}, C{3, 12}, D{4, 0};

TEST(PlaceHistoryTest, JumpsBackAndForward) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> behind;  // newest first
        std::vector<std::string> ahead;   // nearest first
    } cases[] = {
        {"nothing yet", {}, {}, {}},
        {"a jump keeps the place it leaves", {{Step::Jump, A, B}}, {"1:0"}, {}},
        {"two jumps", {{Step::Jump, A, B}, {Step::Jump, B, C}}, {"2:0", "1:0"}, {}},
        {"back gives the place left and keeps the current one ahead",
         {{Step::Jump, A, B}, {Step::Back, B, A}},
         {},
         {"2:0"}},
        {"forward again",
         {{Step::Jump, A, B}, {Step::Back, B, A}, {Step::Forward, A, B}},
         {"1:0"},
         {}},
        {"back twice, forward once",
         {{Step::Jump, A, B},
          {Step::Jump, B, C},
          {Step::Back, C, B},
          {Step::Back, B, A},
          {Step::Forward, A, B}},
         {"1:0"},
         {"3:12"}},
        {"back with nothing behind finds nothing", {{Step::Back, A, {}, false}}, {}, {}},
        {"forward with nothing ahead finds nothing",
         {{Step::Jump, A, B}, {Step::Forward, B, {}, false}},
         {"1:0"},
         {}},
        {"back restores the place as it was left, scrolled or not",
         {{Step::Jump, C, B}, {Step::Back, {2, 9}, C}, {Step::Forward, C, {2, 9}}},
         {"3:12"},
         {}},
        {"a new jump after going back drops the part ahead",
         {{Step::Jump, A, B},
          {Step::Jump, B, C},
          {Step::Back, C, B},
          {Step::Back, B, A},
          {Step::Jump, A, D}},
         {"1:0"},
         {}},
        {"a jump to the same place is none: the part ahead stays",
         {{Step::Jump, A, B}, {Step::Back, B, A}, {Step::Jump, A, A}},
         {},
         {"2:0"}},
        {"another row of the same article is another place", {{Step::Jump, A, A5}}, {"1:0"}, {}},
        {"a place already newest behind is not kept twice",
         {{Step::Jump, A, A5}, {Step::Jump, A, D}},
         {"1:0"},
         {}},
        {"but the part ahead still goes",
         {{Step::Jump, A, B}, {Step::Jump, B, C}, {Step::Back, C, B}, {Step::Jump, A, D}},
         {"1:0"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHistory history;
        RunSteps(history, c.steps);
        EXPECT_EQ(Behind(history), c.behind);
        EXPECT_EQ(Ahead(history), c.ahead);
        EXPECT_EQ(history.CanGoBack(), !c.behind.empty());
        EXPECT_EQ(history.CanGoForward(), !c.ahead.empty());
        EXPECT_EQ(history.PlacesBehind(), c.behind.size());
        EXPECT_EQ(history.PlacesAhead(), c.ahead.size());
    }
}

// Jumps from article n to n + 1, starting at article 1.
void JumpThrough(PlaceHistory& history, int jumps) {
    for (int n = 1; n <= jumps; ++n) {
        history.RecordJump({static_cast<std::uint16_t>(n), 0},
                           {static_cast<std::uint16_t>(n + 1), 0});
    }
}

TEST(PlaceHistoryTest, KeepsTheNewestHundredPlaces) {
    ASSERT_GE(PlaceHistory::Capacity, 100u);
    const struct {
        const char* name;
        int jumps;
        int backs;       // then Back this often
        bool jumpAfter;  // then one more jump
        std::size_t behind, ahead;
        std::string oldest;  // the oldest place behind after it all
    } cases[] = {
        {"exactly full", 100, 0, false, 100, 0, "1:0"},
        {"one more drops the oldest", 101, 0, false, 100, 0, "2:0"},
        {"many more keep the newest", 250, 0, false, 100, 0, "151:0"},
        {"full and all the way back", 150, 100, false, 0, 100, ""},
        {"back ten, then a jump: the ten ahead go", 150, 10, true, 91, 0, "51:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHistory history;
        JumpThrough(history, c.jumps);
        Place current{static_cast<std::uint16_t>(c.jumps + 1), 0};
        for (int i = 0; i < c.backs; ++i) {
            ASSERT_TRUE(history.Back(current, &current));
        }
        if (c.jumpAfter) {
            history.RecordJump(current, {500, 0});
        }
        EXPECT_EQ(history.PlacesBehind(), c.behind);
        EXPECT_EQ(history.PlacesAhead(), c.ahead);
        const std::vector<std::string> behind = Behind(history);
        EXPECT_EQ(behind.empty() ? "" : behind.back(), c.oldest);
    }
}

TEST(PlaceHistoryTest, ClearForgetsEverything) {
    PlaceHistory history;
    RunSteps(history, {{Step::Jump, A, B}, {Step::Jump, B, C}, {Step::Back, C, B}});
    history.Clear();
    EXPECT_TRUE(Behind(history).empty());
    EXPECT_TRUE(Ahead(history).empty());
}

}  // namespace
