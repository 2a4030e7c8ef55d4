// Authored clips reaching UI elements: fades, slides and the spinner's turned frames.
#include <gtest/gtest.h>

#include <string>

#include "UI/Popup/PopupTransitionDoorOpen.h"
#include "UI/Popup/PopupWaiting.h"
#include "UI/UiAnimationBridge.h"
#include "UiFrameworkTestSupport.h"
#include "engine/UI/UiImage.h"

namespace {

using UiAnimationBridgeTest = UiFrameworkTest;

TEST_F(UiAnimationBridgeTest, AHidingPopupFadesItsPicturesAndShowsThemAgainAsAuthored) {
    PopupWaiting* waiting = PopupWaiting::GetInstance();
    auto* backdrop = waiting->gameObject()->Find("Backdrop")->GetComponent<engine::UiImage>();
    // Read before any frame runs. It has to be below 1, or the last check could not tell a return
    // to the authored alpha from a plain reset to full opacity.
    const float authored = backdrop->color.a;
    ASSERT_LT(authored, 1.f);
    Frames(1);
    waiting->Hide("Hide");
    Frames(5);  // part way through the 0.18 s fade
    EXPECT_GT(backdrop->color.a, 0.f);
    EXPECT_LT(backdrop->color.a, authored);
    // Fifteen frames in all since Hide, 0.25 s, which is past the end of the fade.
    Frames(10);
    ASSERT_FALSE(PopupWaiting::IsShowing());
    waiting->Show("Show");
    Frames(20);
    EXPECT_FLOAT_EQ(backdrop->color.a, authored);
}

TEST_F(UiAnimationBridgeTest, DoorHalvesSlideByTheirOwnWidth) {
    PopupTransitionDoorOpen* doors = PopupTransitionDoorOpen::GetInstance();
    auto* left = doors->gameObject()->Find("Left")->GetComponent<engine::RectTransform>();
    auto* right = doors->gameObject()->Find("Right")->GetComponent<engine::RectTransform>();
    Frames(1);
    // Every expected offset is a multiple of this width. At zero they would all be 0, and open
    // could not be told from closed, hence the assertion.
    const float width = left->rectSize().x;
    ASSERT_GT(width, 0.f);
    EXPECT_NEAR(left->anchoredPosition.x, -1.02f * width, 0.5f);  // open: off screen
    EXPECT_NEAR(right->anchoredPosition.x, 1.02f * width, 0.5f);
    doors->Show("CloseDoor");
    // 12 frames are 0.2 s, caught mid-slide: the left half has moved at least one unit from its
    // open place but has not yet reached 0.
    Frames(12);
    EXPECT_GT(left->anchoredPosition.x, -1.02f * width + 1.f);
    EXPECT_LT(left->anchoredPosition.x, 0.f);
    Seconds(0.5f);
    EXPECT_NEAR(left->anchoredPosition.x, 0.f, 1e-3f);
    EXPECT_NEAR(right->anchoredPosition.x, 0.f, 1e-3f);
}

// One row of the table: a rotation in degrees and the frame index it must give.
struct FrameCase {
    float degrees;
    int frame;
};

// With twelve frames each covers 30 degrees, counted from its lower edge: 29.9 is still frame 0
// and 30 is frame 1. Whole turns drop out, so 725 = 2 * 360 + 5 gives 0, and a negative angle
// wraps upwards, so -30 counts as 330 and gives 11.
TEST(UiRotationFramesTest, EachTwelfthOfATurnIsOneFrameWhateverTheNumberOfTurns) {
    UiRotationFrames frames;
    const FrameCase cases[] = {{0.f, 0},    {29.9f, 0}, {30.f, 1},  {90.f, 3},
                               {359.f, 11}, {360.f, 0}, {725.f, 0}, {-30.f, 11}};
    for (const auto& c : cases) EXPECT_EQ(frames.FrameFor(c.degrees), c.frame) << c.degrees;
    // No frames at all must still give index 0 rather than divide by the count.
    frames.frames = 0;
    EXPECT_EQ(frames.FrameFor(200.f), 0);
}

TEST_F(UiAnimationBridgeTest, TheWaitingSpinnerShowsTheFrameOfItsRotation) {
    PopupWaiting* waiting = PopupWaiting::GetInstance();
    auto* image = waiting->image->GetComponent<engine::UiImage>();
    // A copy, since the image's own sprite name changes as the spinner turns.
    std::string first = image->sprite;
    Seconds(0.5f);
    EXPECT_NE(image->sprite, first);
    // The expected name is worked out from the rotation at this moment, so the check does not
    // depend on how fast the spinner turns.
    EXPECT_EQ(image->sprite,
              "ui_waiting_spinner_" + std::to_string(waiting->image->GetComponent<UiRotationFrames>()->FrameFor(
                                          waiting->image->localRotation())));
}

}  // namespace
