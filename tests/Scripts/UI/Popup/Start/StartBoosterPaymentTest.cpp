// The start popup's booster choice on its way into the next level: chosen without spending,
// carried over the scene change, and paid with exactly one unit when the level drops it.
#include <gtest/gtest.h>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "UI/Popup/Start/ButtonBooster.h"
#include "UI/Popup/Start/PopupStart.h"

namespace {

ButtonBooster* BoosterButton(PopupStart* popup, Items booster) {
    for (ButtonBooster* b : popup->gameObject()->GetComponentsInChildren<ButtonBooster>())
        if (b->booster == booster) return b;
    return nullptr;
}

void SetBalance(ManagerUserData& profile, Items item, int32_t amount) {
    profile.OnSetBalance(item, amount - profile.GetBalance(item));
}

struct BoosterCase {
    const char* name;
    int32_t shieldOwned, starOwned;
    bool chooseShield, chooseStar;
};

class StartBoosterPaymentTest : public LevelPopupTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(StartBoosterPaymentTest, ChosenBoosterIsPaidWithOneUnitWhenTheLevelStarts) {
    const BoosterCase& c = GetParam();
    BootIntoLevel();
    LevelViewController::RemoveAllStartingBooster();
    SetBalance(Profile(), Items::ItemShieldTank, c.shieldOwned);
    SetBalance(Profile(), Items::ItemStar, c.starOwned);

    PopupStart* popup = PopupStart::GetInstance();
    popup->Show("Show");
    Frames(20);
    if (c.chooseShield) BoosterButton(popup, Items::ItemShieldTank)->OnButtonPressed();
    if (c.chooseStar) BoosterButton(popup, Items::ItemStar)->OnButtonPressed();
    engine::Ref<LevelViewController> oldLevel(&Level());
    Press(popup->gameObject(), "Panel/Play");
    ASSERT_TRUE(Until([&] { return !oldLevel.Get(); }, 240)) << "the game scene is entered again";
    ASSERT_TRUE(Until([&] {
        return ServiceLocator::ServiceAvailable<LevelViewController>() && Level().levelState() == LevelState::Playing;
    }));
    // The carrier flies in and drops what was chosen; nothing is left to drop afterwards.
    ASSERT_TRUE(Until([] { return LevelViewController::StartingBoosters().empty(); }, 600));
    Frames(60);
    auto paid = [](bool chosen, int32_t owned) { return chosen && owned > 0 ? 1 : 0; };
    EXPECT_EQ(Profile().GetBalance(Items::ItemShieldTank), c.shieldOwned - paid(c.chooseShield, c.shieldOwned));
    EXPECT_EQ(Profile().GetBalance(Items::ItemStar), c.starOwned - paid(c.chooseStar, c.starOwned));
}

INSTANTIATE_TEST_SUITE_P(Choices, StartBoosterPaymentTest,
                         ::testing::Values(BoosterCase{"OneOfThree", 3, 2, true, false},
                                           BoosterCase{"TwoKinds", 1, 1, true, true},
                                           BoosterCase{"NoneChosen", 2, 2, false, false},
                                           // The star is not owned: choosing it is refused and nothing is paid.
                                           BoosterCase{"UnownedRefused", 1, 0, true, true}),
                         [](const ::testing::TestParamInfo<BoosterCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
