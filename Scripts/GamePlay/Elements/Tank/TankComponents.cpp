/*
 * Looks up a tank's components and stores them as handles, so that modules can reach the body, the
 * collider or each other without searching the object again. Each Build overwrites every handle; a
 * component added afterwards is not seen until the next one. Users must test a handle before using
 * it.
 */
#include "GamePlay/Elements/Tank/TankComponents.h"

#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/Module/TankMoveBase.h"
#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/GameObject.h"

void TankComponents::Build(const engine::GameObject& object) {
    circleCollider2D = object.GetComponent<engine::CircleCollider2D>();
    rigidbody2D = object.GetComponent<engine::Rigidbody2D>();
    tankColliderBase = object.GetComponent<TankColliderBase>();
    tankFireBase = object.GetComponent<TankFireBase>();
    tankHealthBase = object.GetComponent<TankHealthBase>();
    tankMoveBase = object.GetComponent<TankMoveBase>();
    tankSpriteBase = object.GetComponent<TankSpriteBase>();
    updater = object.GetComponent<Updater>();
}
