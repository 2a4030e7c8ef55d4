/*
 * Ties the hub's component classes to the names templates know them by, and publishes the bridge
 * through which the tutorial's pages are shown. The names are registered in every case, while the
 * bridge is made only when an engine exists.
 */
#include "UI/HubComponents.h"

#include "GamePlay/Controller/Tutorial/TutorialController.h"
#include "UI/CommonElements/UiBurst.h"
#include "UI/CommonElements/UiFigureAnimation.h"
#include "UI/Popup/Building/PopupBuilding.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/Tutorial/SelectController.h"
#include "UI/Popup/Tutorial/Tutorial1.h"
#include "UI/Popup/Tutorial/TutorialPagesBridge.h"
#include "UI/Popup/World/PopupWorld.h"
#include "UI/Popup/World/UIArea.h"
#include "UI/Scene/City/GridCity.h"
#include "UI/Scene/City/SceneCity.h"
#include "UI/Scene/MenuScene/MenuElements/UICurrency.h"
#include "UI/Scene/MenuScene/MenuElements/UIEffects.h"
#include "UI/Scene/MenuScene/MenuElements/UITankCenter.h"
#include "UI/Scene/MenuScene/MenuElements/UITankCenterContentView.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "Manager/ServiceLocator.h"
#include "Manager/SessionState.h"
#include "engine/Engine.h"
#include "engine/Scene/ComponentRegistry.h"

// The bridge is handed to the session state through Keep, and the service locator gets just the
// address of the kept object. The locator's entry is therefore good only as long as the session
// keeps the bridge. Calling this again with an engine present makes another bridge and adds it
// under the same interface.
void RegisterHubComponents(engine::ComponentRegistry& registry) {
    // The text is the key and the type is what it creates, so a renamed class can keep its old
    // string; changing the string means changing the templates that use it.
    registry.Register<SceneMenu>("SceneMenu");
    registry.Register<UICurrency>("UICurrency");
    registry.Register<UIEffects>("UIEffects");
    registry.Register<UITankCenter>("UITankCenter");
    registry.Register<UITankCenterContentView>("UITankCenterContentView");
    // This one and the next are general canvas elements rather than parts of one screen.
    registry.Register<UiFigureAnimation>("UiFigureAnimation");
    registry.Register<UiBurst>("UiBurst");
    registry.Register<PopupWorld>("PopupWorld");
    registry.Register<UIArea>("UIArea");
    registry.Register<SceneCity>("SceneCity");
    registry.Register<GridCity>("GridCity");
    registry.Register<PopupBuilding>("PopupBuilding");
    registry.Register<PopupTutorial>("PopupTutorial");
    registry.Register<Tutorial1>("Tutorial1");
    registry.Register<SelectController>("SelectController");
    registry.Register<TutorialController>("TutorialController");
    // The level's tutorial controller shows its pages through the session's bridge.
    if (engine::Engine::Exists())
        ServiceLocator::AddService<ITutorialPages>(
            &SessionState::Current().Keep(std::make_unique<TutorialPagesBridge>()));
}
