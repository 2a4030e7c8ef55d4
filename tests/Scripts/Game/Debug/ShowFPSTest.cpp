/*
 * Runs the frame-rate readout for one frame per table row, from a given smoothed frame time, and
 * checks the text and whether its colour is green.
 */
#include <gtest/gtest.h>

#include "Game/Debug/ShowFPS.h"

namespace {

TEST(ShowFPSTest, PausedAndRateReadouts) {
    struct Case {
        float timeScale;
        float smoothed;  // the smoothed frame time before this frame
        float frameTime;
        const char* text;
        bool green;
    } cases[] = {
        {0.f, 1.f / 60, 1.f / 60, "Paused.", false},
        {0.01f, 1.f / 60, 1.f / 60, "Paused.", false},
        {1.f, 1.f / 60, 1.f / 60, "FPS:60", true},
        // 1 / 0.0169 = 59.17: rounded up to 60
        {1.f, 0.0169f, 0.0169f, "FPS:60", true},
        {1.f, 1.f / 30, 1.f / 30, "FPS:30", false},
        // smoothing: 0.02 + (0.03 - 0.02) * 0.1 = 0.021 -> 47.6 -> 48
        {0.5f, 0.02f, 0.03f, "FPS:48", false},
    };
    for (const auto& c : cases) {
        // A new readout for each row keeps the smoothing of one row out of the next, so the rows
        // can be reordered freely.
        ShowFPS fps;
        fps.deltaTime = c.smoothed;
        fps.Advance(c.timeScale, c.frameTime);
        EXPECT_EQ(fps.Text(), c.text) << c.timeScale << " " << c.frameTime;
        EXPECT_EQ(fps.TextColor() == engine::Color::Green(), c.green) << c.text;
    }
}

}  // namespace
