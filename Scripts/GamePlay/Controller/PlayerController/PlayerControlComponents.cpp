#include "GamePlay/Controller/PlayerController/PlayerControlComponents.h"

#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/DpadControllerUpdateSprite.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/Joystick.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Controller/PlayerController/PlayerKeyboardInput.h"
#include "UI/CommonElements/ChooseController.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "UI/Popup/Start/ButtonBooster.h"
#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"
#include "UI/Scene/GameScene/GameSceneElements/ButtonActiveBooster.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterPlayerControlComponents(engine::ComponentRegistry& registry) {
    registry.Register<DpadController>("DpadController");
    registry.Register<DpadControllerUpdateSprite>("DpadControllerUpdateSprite");
    registry.Register<Joystick>("Joystick");
    registry.Register<JoystickController>("JoystickController");
    registry.Register<FireUIController>("FireUIController");
    registry.Register<PlayerKeyboardInput>("PlayerKeyboardInput");
    registry.Register<ChooseController>("ChooseController");
    registry.Register<ButtonBooster>("ButtonBooster");
    registry.Register<ButtonActiveBooster>("ButtonActiveBooster");
    registry.Register<UITargetRemaining>("UITargetRemaining");
    registry.Register<SceneGame>("SceneGame");
    registry.Register<BattlefieldFraming>("BattlefieldFraming");
}
