// The back key in the booted game: Escape and the phone's back button close the topmost popup,
// pause a level with no popup open, and at the menu ask whether to leave.
#include <gtest/gtest.h>

#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "engine/Input/Input.h"

namespace {

class BackKeyTest : public LevelPopupTest {
protected:
    void Press(engine::Key key = engine::Key::Escape) {
        auto& input = engine_->input();
        input.InjectKey(key, true);
        Frames(1);
        input.InjectKey(key, false);
        Frames(40);  // show and hide animations
    }
};

TEST_F(BackKeyTest, InALevelItPausesThenResumesAndClosesTheTopmostPopupFirst) {
    BootIntoLevel();
    for (engine::Key key : {engine::Key::Escape, engine::Key::AppBack}) {
        SCOPED_TRACE(static_cast<int>(key));
        Press(key);
        ASSERT_TRUE(PopupPause::IsShowing()) << "no popup open: the level pauses";
        EXPECT_EQ(engine_->time().timeScale(), 0.f);
        Press(key);
        EXPECT_FALSE(PopupPause::IsShowing());
        EXPECT_EQ(engine_->time().timeScale(), 1.f);
    }
    // A shop over the level goes first; the level stays as it was.
    PopupShop::GetInstance()->Show(EShop::Gold);
    Frames(30);
    Press();
    EXPECT_FALSE(PopupShop::IsShowing());
    EXPECT_FALSE(PopupPause::IsShowing());
}

TEST_F(BackKeyTest, AResultScreenWaitsForItsOwnButtons) {
    BootIntoLevel();
    PopupWin::GetInstance()->Show("Show");
    Frames(30);
    Press();
    EXPECT_TRUE(PopupWin::IsShowing());
    EXPECT_FALSE(PopupPause::IsShowing());
}

TEST_F(BackKeyTest, AtTheMenuItAsksWhetherToLeaveAndLeavesOnlyWhenToldTo) {
    BootIntoLevel();
    PopupPause::OpenOverGame()->OnButtonMenuPressed();
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }, 1200));
    Frames(120);  // the doors open
    Press();
    ASSERT_TRUE(PopupConfirm::IsShowing());
    EXPECT_FALSE(engine_->QuitRequested());
    Press();  // the back key again: stay
    EXPECT_FALSE(PopupConfirm::IsShowing());
    EXPECT_FALSE(engine_->QuitRequested());

    Press();
    ASSERT_TRUE(PopupConfirm::IsShowing());
    PopupConfirm* confirm = ServiceLocator::GetService<PopupConfirm>();
    confirm->OnButtonPressed(PopupConfirm::ButtonIndex::BtnYellow);
    EXPECT_TRUE(Until([this] { return engine_->QuitRequested(); }, 240));
}

}  // namespace
