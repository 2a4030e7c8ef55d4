#pragma once
// The tutorial popup: a guide character talking to the player, one page at a time. Its pages
// are the children of `content`, each named after the page ("tutorial_1" ... "tutorial_9").
// Game time stands still for as long as the popup is up (it holds the game's time while
// active), whatever opened it: the level's tutorial controller, the menu or the world map.
//
// A page name that no child carries is refused: logged, nothing shown, and the popup goes
// away at once, so it never leaves time stopped behind an invisible page.
#include <string>

#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/Time/Time.h"

class PopupTutorial : public PopupBase<PopupTutorial> {
public:
    static constexpr const char* kTimeHoldReason = "tutorial";

    engine::Ref<engine::GameObject> content;

    static void Describe(engine::TypeBuilder<PopupTutorial>& t) {
        DescribePopupBase(t);
        t.Field("content", &PopupTutorial::content);
    }

    // Shows only the page of that name and gives it a hide callback that closes the popup;
    // returns the popup for the caller to show, or nullptr for an unknown page.
    PopupTutorial* SetTutorial(const std::string& tutorialName);
    // The page now selected, or "".
    const std::string& currentPage() const { return _page; }
    bool holdingTime() const { return _hold.held(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TimeHold _hold;
    std::string _page;
};
