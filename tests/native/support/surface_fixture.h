// The ground of the tests that draw on a TestSurface: the application state
// reset with the Unicode letter base and the default options, the converter
// at rest, and afterwards the check that every font was deleted as it should
// be and the converter is back at rest.
#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "tests/native/support/test_surface.h"
#include "view/display_converter.h"

class SurfaceFixture : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
        displayConverter.mode = LetterBaseStored;
    }

    // Called by TearDown once the fixture's view is gone.
    void ExpectSurfaceReleased() {
        EXPECT_TRUE(surface.live.empty()) << "fonts left undeleted";
        EXPECT_EQ(surface.badDeletes, 0);
        EXPECT_EQ(surface.deletedWhileSelected, 0);
        EXPECT_EQ(displayConverter.mode, LetterBaseStored);
    }

    TestSurface surface;
};
