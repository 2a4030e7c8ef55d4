/*
 * Binds each of the game scene's component types to a string name in the registry the caller
 * passes in.
 */
#include "UI/Scene/GameScene/GameSceneComponents.h"

#include "UI/CommonElements/ChooseController.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "UI/Popup/Start/ButtonBooster.h"
#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"
#include "UI/Scene/GameScene/GameSceneElements/ButtonActiveBooster.h"
#include "UI/Scene/GameScene/GameSceneElements/HudControlsLayout.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterGameSceneComponents(engine::ComponentRegistry& registry) {
    // The names are plain strings, so renaming a class leaves its entry as it was. Data that
    // refers to a component by name depends on the string here, not on the class.
    registry.Register<ChooseController>("ChooseController");
    registry.Register<ButtonBooster>("ButtonBooster");
    registry.Register<ButtonActiveBooster>("ButtonActiveBooster");
    registry.Register<UITargetRemaining>("UITargetRemaining");
    registry.Register<SceneGame>("SceneGame");
    registry.Register<BattlefieldFraming>("BattlefieldFraming");
    registry.Register<HudControlsLayout>("HudControlsLayout");
}
