// Popups that lower the music: counted nesting, and the doors and other popups that never
// asked for it must not restore it.
#include <gtest/gtest.h>

#include "UI/Popup/PopupLockUI.h"
#include "UiFrameworkTestSupport.h"
#include "engine/Audio/AudioSource.h"

namespace {

class MusicLoweringTest : public UiFrameworkTest {
protected:
    engine::AudioSource* Music() { return sound->MusicSource(); }
    // Long enough for any 1 s fade.
    void Settle() { Seconds(1.2f); }
};

TEST_F(MusicLoweringTest, ALoweringPopupOverAnotherLowersOnceAndRestoresWhenBothAreGone) {
    PopupLoudA* a = PopupLoudA::GetInstance();
    Settle();
    EXPECT_EQ(sound->DimCount(), 1);
    EXPECT_NEAR(Music()->volume(), 0.3f, 1e-3f);
    PopupLoudB* b = PopupLoudB::GetInstance();
    Settle();
    EXPECT_EQ(sound->DimCount(), 2);
    a->Hide("");
    Settle();
    EXPECT_NEAR(Music()->volume(), 0.3f, 1e-3f);
    b->Hide("Hide");
    Seconds(0.1f);
    EXPECT_EQ(sound->DimCount(), 1);  // b is still hiding
    Settle();
    EXPECT_EQ(sound->DimCount(), 0);
    EXPECT_NEAR(Music()->volume(), 1.f, 1e-3f);
}

TEST_F(MusicLoweringTest, PopupsThatDidNotLowerTheMusicNeverRestoreIt) {
    // The doors come and go with every scene change, the lock around every wheel spin.
    for (int round = 0; round < 3; ++round) {
        PopupAlpha::GetInstance()->Hide("");
        PopupLockUI::GetInstance()->Show("");
        PopupLockUI::GetInstance()->Hide("");
    }
    EXPECT_EQ(sound->DimCount(), 0);
    PopupLoudA::GetInstance();
    Settle();
    EXPECT_EQ(sound->DimCount(), 1);
    EXPECT_NEAR(Music()->volume(), 0.3f, 1e-3f);
}

TEST_F(MusicLoweringTest, ShowingAnActiveLoweringPopupAgainDoesNotLowerTwice) {
    PopupLoudA* a = PopupLoudA::GetInstance();
    a->Show("Show");
    a->Show("");
    EXPECT_EQ(sound->DimCount(), 1);
    a->Hide("");
    a->Hide("");
    EXPECT_EQ(sound->DimCount(), 0);
}

TEST_F(MusicLoweringTest, DestroyingALoweringPopupRestoresTheMusic) {
    PopupLoudA* a = PopupLoudA::GetInstance();
    a->Destroy();
    Frames(1);
    EXPECT_EQ(sound->DimCount(), 0);
}

TEST_F(MusicLoweringTest, ARestoreWithNothingLoweredLeavesTheCountAtZero) {
    sound->MusicVolumeNormal();
    sound->MusicVolumeNormal();
    EXPECT_EQ(sound->DimCount(), 0);
    sound->MusicVolumeLower();
    Settle();
    EXPECT_NEAR(Music()->volume(), 0.3f, 1e-3f);
}

// StopMusicWithEffect ends on the volume the open popups ask for, whatever was asked when
// the fade began.
struct StopCase {
    const char* name;
    int dimBefore;   // lowerings before the fade starts (and settled)
    int dimChange;   // +1 lower / -1 restore during the fade
    float expected;  // channel volume after the fade, music volume 0.8
};

class StopMusicWithEffectTest : public MusicLoweringTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopMusicWithEffectTest, EndsOnTheVolumeOfTheCurrentDimCount) {
    const StopCase& c = GetParam();
    sound->SetMusicVolume(0.8f);
    for (int i = 0; i < c.dimBefore; ++i) sound->MusicVolumeLower();
    Settle();
    sound->StopMusicWithEffect();
    Seconds(1.f);
    if (c.dimChange > 0) sound->MusicVolumeLower();
    if (c.dimChange < 0) sound->MusicVolumeNormal();
    Seconds(1.5f);
    EXPECT_EQ(sound->RunningFades(), 0u);
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_NEAR(Music()->volume(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopMusicWithEffectTest,
                         ::testing::Values(StopCase{"Undimmed", 0, 0, 0.8f}, StopCase{"DimmedThroughout", 1, 0, 0.24f},
                                           StopCase{"DimmedDuringTheFade", 0, +1, 0.24f},
                                           StopCase{"RestoredDuringTheFade", 1, -1, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
