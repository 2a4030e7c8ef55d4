#pragma once
// Where the level's tutorial pages are shown: the screens register the tutorial popup behind
// this, so the level's controller can bring a page up without knowing the screens.
#include <string>

class ITutorialPages {
public:
    virtual ~ITutorialPages() = default;
    // Shows the page of that name with the popup's "Show"; false, nothing shown, when there is
    // no such page or nowhere to show it.
    virtual bool ShowPage(const std::string& tutorialName) = 0;
};
