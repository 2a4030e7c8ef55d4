/*
 * Opens the shared tutorial popup on the named page, returning false without a popup canvas or
 * when SetTutorial gives null, so true means Show was called.
 */
#include "UI/Popup/Tutorial/TutorialPagesBridge.h"

#include "Manager/ServiceLocator.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Scene/CanvasPopup.h"
#include "engine/Core/Log.h"

bool TutorialPagesBridge::ShowPage(const std::string& tutorialName) {
    if (!ServiceLocator::ServiceAvailable<CanvasPopup>()) {
        engine::Log::Info("Tutorial {0}: no popup canvas in this scene", tutorialName);
        return false;
    }
    PopupTutorial* popup = PopupTutorial::GetInstance()->SetTutorial(tutorialName);
    if (!popup) return false;
    popup->Show("Show");
    return true;
}
