#pragma once
// A stand-alone picture of one small popup, for looking at layouts without playing up to it:
// the template "SmallPopupsDemo" carries the services the popups need and opens `popup` once
// they are up. Used with
//   ironbrick --headless --scene SceneDemo --template SmallPopupsDemo_Shop --frames 90 --screenshot shop.png
#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class SmallPopupDemo : public engine::Component {
public:
    // A class name the --popup aid knows (DebugPopups.cpp: "PopupShop", "PopupSetting",
    // "PopupRate", ...) or "HouseAdCard".
    std::string popup = "PopupShop";
    // The shop's tab (0 gems, 1 gold, 2 boosters); -1 opens it without scrolling.
    int tab = -1;
    // The settings popup in debug mode.
    bool debug = false;
    // The language the texts are shown in ("" keeps the profile's).
    std::string language;

    static void Describe(engine::TypeBuilder<SmallPopupDemo>& t) {
        t.Field("popup", &SmallPopupDemo::popup)
            .Field("tab", &SmallPopupDemo::tab)
            .Field("debug", &SmallPopupDemo::debug)
            .Field("language", &SmallPopupDemo::language);
    }

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void Open();
    bool _opened = false;
};
