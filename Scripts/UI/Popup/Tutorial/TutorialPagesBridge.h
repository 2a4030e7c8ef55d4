#pragma once
// Registered as ITutorialPages for the session: finds (or creates) the scene's tutorial popup
// when the level asks for a page. In a scene without a popup canvas nothing is shown.
#include "GamePlay/Controller/Tutorial/ITutorialPages.h"

class TutorialPagesBridge : public ITutorialPages {
public:
    bool ShowPage(const std::string& tutorialName) override;
};
