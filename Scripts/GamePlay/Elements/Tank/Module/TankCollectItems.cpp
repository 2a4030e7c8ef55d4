/*
 * Turns contacts with pickup objects into effects on the tank or the level. SetTankController
 * hooks TriggerEnter2DListener into the collider module's chain, while Begin fetches the services
 * and arms a single overlap sweep that the next Progress runs. Contacts and sweep share
 * TriggerEnter2DListener, which applies the effect and then collects the pickup. Begin must run
 * before the first pickup arrives, because Apply uses the services it stores.
 */
#include "GamePlay/Elements/Tank/Module/TankCollectItems.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/Item/IITem.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerEvents.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics.h"

void TankCollectItems::SetTankController(TankController* tankController) {
    _tankController = tankController;
    TankColliderBase* collider = _tankController->data2.tankColliderBase.Get();
    if (!collider) {
        engine::Log::Error("TankCollectItems on '{0}' has no TankColliderBase to listen to; the tank takes no pickups.",
                           gameObject()->name());
        return;
    }
    // The tank enables its modules again on every start: one registration is enough.
    const ColliderListener listener = ColliderListener::Bind(this, &TankCollectItems::TriggerEnter2DListener);
    // Bind gives equal listeners for the same object and member, so this finds the one left by an
    // earlier start. Adding it again puts it at the end of the chain, behind the listeners already
    // there.
    collider->RemoveListener(listener);
    collider->AddListener(listener);
}

void TankCollectItems::Begin() {
    _levelViewController = ServiceLocator::GetService<ILevelController>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _collectOverlapping = true;
}

void TankCollectItems::Progress(float /*deltaTime*/) {
    if (!_collectOverlapping) return;
    // Cleared before the sweep, so each Begin leads to one sweep; later pickups arrive through
    // contacts.
    _collectOverlapping = false;
    CollectOverlapping();
}

bool TankCollectItems::TriggerEnter2DListener(engine::Collider2D* other) {
    if (!other) return false;
    engine::GameObject* object = other->gameObject();
    IITem* pickup = object->GetComponent<IITem>();
    // An inactive object counts as already taken, so its effect is not applied again. Returning
    // false passes the contact on to the next listener in the chain.
    if (!pickup || !object->activeInHierarchy()) return false;
    // The effect comes first: if Apply throws on an item it does not know, the pickup is left
    // uncollected.
    Apply(*pickup);
    pickup->Collect();
    return true;
}

void TankCollectItems::Apply(IITem& pickup) {
    const Items item = pickup.GetItem();
    const int32_t value = pickup.GetValue();
    TankData& data = _tankController->data;
    switch (item) {
        case Items::Gold:
        case Items::RedGem:
        case Items::BlueGem:
        case Items::Ad:
        case Items::SpinEquipment:
        case Items::SpinPieceOfEquipment:
            // The pickup's value matters only for this group; the other cases ignore it.
            _levelViewController->AddCurrency(item, value);
            return;
        case Items::CollectItem:
            _levelViewController->CollectItemMission(Items::CollectItem);
            _managerEvents->DispatcherListener(EventId::UpdateUI);
            return;
        case Items::ItemShieldTank: {
            const float duration = ServiceLocator::GetService<ManagerScience>()->GetStats(EScienceID::TankArmor);
            TankArmor::Raise(*_tankController, duration);
            return;
        }
        case Items::ItemShieldHome:
            _managerEvents->DispatcherListener(EventId::HomeActiveArmor);
            return;
        case Items::ItemHealthTank:
            // Without a health module the pickup is still used up, because the listener collects
            // it once Apply returns.
            if (TankHealthBase* health = _tankController->data2.tankHealthBase.Get())
                health->RegenHealth();
            else
                engine::Log::Warning("'{0}' took a repair but has no health module.", gameObject()->name());
            return;
        case Items::ItemHealthHome:
            _managerEvents->DispatcherListener(EventId::HomeRegenHealth);
            return;
        case Items::ItemStar:
            // The level stops at kMaxBulletLevel, so a star at level 3 leaves it at 3. The speed
            // is set, not added to, while the shot limit still grows by one with every star.
            data.bulletLevel = ServiceUtils::Clamp(data.bulletLevel + 1, 1, kMaxBulletLevel);
            data.bulletSpeed = kStarBulletSpeed;
            data.bulletMaxCount += 1;
            _tankController->AddEffect(GameEntityId::ParticleStarUp);
            _levelViewController->UpdateBulletData();
            return;
        case Items::ItemIce:
            _levelViewController->FreezeAllEnemy();
            return;
        case Items::ItemAttackEnemies:
            _levelViewController->AttackAllEnemy();
            return;
        case Items::ItemLife: {
            LevelData& level = _levelViewController->Data();
            // The test lets a level with exactly 4 lives gain one, so pickups can bring it to 5
            // and no further. Above the limit the pickup is still collected, without a UI update.
            if (level.Life > kMaxLifeToGain) return;
            level.Life += 1;
            _managerEvents->DispatcherListener(EventId::UpdateUI);
            return;
        }
        default:
            throw engine::ArgumentOutOfRangeError("item", ToName(item));
    }
}

int TankCollectItems::CollectOverlapping() {
    engine::CircleCollider2D* circle = _tankController->data2.circleCollider2D.Get();
    if (!circle || !circle->IsSimulated()) return 0;
    engine::GameObject* body = circle->gameObject();
    const engine::Vec2 center = body->TransformPoint(circle->offset());
    const engine::Vec2 scale = body->lossyScale();
    // A circle stays a circle under uneven scale by following the larger axis, and fabs keeps a
    // mirrored body's radius positive: radius 0.5 at scale (-2, 1) gives 1.0.
    const float radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));

    // The same layers a contact could come from, so only what may touch the tank is taken.
    auto& physics = engine::Engine::Get().physics();
    const engine::LayerMask mask = physics.layers().CollisionMask(circle->layer());
    // One sweep handles at most 16 hits, and the tank's own circle may be one of them.
    std::array<engine::RaycastHit, 16> hits;
    const int count = physics.OverlapCircle(center, radius, mask, hits, engine::QueryTriggers::Include);

    // Handles first: taking a pickup may move others back into the pool.
    std::array<engine::Ref<engine::Collider2D>, hits.size()> found;
    for (int i = 0; i < count; ++i) found[static_cast<size_t>(i)] = hits[static_cast<size_t>(i)].collider;
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* other = found[static_cast<size_t>(i)].Get();
        // Skips colliders that vanished while earlier pickups were applied, and the tank's own
        // circle.
        if (!other || other == circle) continue;
        if (TriggerEnter2DListener(other)) ++taken;
    }
    return taken;
}
