/*
 * Makes the player's control components known to the registry, each under a string equal to its
 * class name. The string is separate from the C++ identifier, so renaming a class does not change
 * the registered name.
 */
#include "GamePlay/Controller/PlayerController/PlayerControlComponents.h"

#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/DpadControllerUpdateSprite.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/FloatingJoystickZone.h"
#include "GamePlay/Controller/PlayerController/Joystick.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Controller/PlayerController/PlayerKeyboardInput.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterPlayerControlComponents(engine::ComponentRegistry& registry) {
    registry.Register<DpadController>("DpadController");
    registry.Register<DpadControllerUpdateSprite>("DpadControllerUpdateSprite");
    // Joystick and its subclass JoystickController are registered as two separate types, so either
    // can be asked for by its own name.
    registry.Register<Joystick>("Joystick");
    registry.Register<JoystickController>("JoystickController");
    registry.Register<FireUIController>("FireUIController");
    registry.Register<PlayerKeyboardInput>("PlayerKeyboardInput");
    registry.Register<FloatingJoystickZone>("FloatingJoystickZone");
}
