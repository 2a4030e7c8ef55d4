/*
 * Shows what is left of one level target as "x" and a number. For the headquarters or the
 * ambulance that number is the hit points of the living unit, polled each frame; for other
 * targets, or while no such unit has been seen, it is the target's balance, refreshed by the
 * UpdateUI event.
 */
#include "UI/Popup/PopupLose/UITargetRemaining.h"

#include <fmt/format.h>

#include <algorithm>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"

// Keeps the address of the target, which must outlive this row. A repeated call changes the target
// but does not subscribe again.
void UITargetRemaining::Initialize(EntityBalance& target) {
    _target = &target;
    if (!_managerEvents) {
        _managerEvents = ServiceLocator::GetService<ManagerEvents>();
        _managerEvents->AddListener(gameObject(), EventId::UpdateUI,
                                    EventAction::Bind(this, &UITargetRemaining::UpdateUI));
    }
    UpdateUI();
    if (engine::UiImage* i = image.Get()) i->SetSprite(HudIcons::TargetIcon(*resourceConfigs, target.gameEntity));
}

// Returns -1 when there is no number to show: another kind of target, no level controller, or no
// active, ready unit with that id.
int32_t UITargetRemaining::UnitHitsLeft() const {
    if (!_target) return -1;
    const GameEntityId id = _target->gameEntity;
    if (id != GameEntityId::Headquarters && id != GameEntityId::Ambulance) return -1;
    if (!ServiceLocator::ServiceAvailable<LevelViewController>()) return -1;
    engine::GameObject* others = ServiceLocator::GetService<LevelViewController>()->OtherObjContainer();
    if (!others) return -1;
    for (engine::GameObject* child : others->children()) {
        const TankController* unit = child->GetComponent<TankController>();
        if (unit && child->activeSelf() && unit->tankId == id && unit->data.ready) return std::max(0, unit->data.hp());
    }
    return -1;
}

void UITargetRemaining::Update(float) {
    // A hit or a repair of the protected unit raises no event of its own: the row looks.
    const int32_t hits = UnitHitsLeft();
    // With 3 shown and the unit gone, -1 differs from 3 and UpdateUI writes x0. From then on -1
    // against 0 is skipped, or the row would be rewritten every frame; a revived unit with 3 hits
    // differs from 0 and is shown again.
    if (hits != _shownHits && !(hits < 0 && _shownHits == 0)) UpdateUI();
}

void UITargetRemaining::UpdateUI() {
    if (!_target) return;
    int32_t hits = UnitHitsLeft();
    // Seen standing before and gone now: destroyed (a revive brings it back with its hits).
    if (hits < 0 && _shownHits >= 0) hits = 0;
    _shownHits = hits;
    if (hits >= 0) {
        if (engine::UiText* t = text.Get()) t->SetText(fmt::format("x{0}", hits));
        return;
    }
    if (_target->balance == 0) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::UiText* t = text.Get()) t->SetText(fmt::format("x{0}", _target->balance));
}

void UITargetRemaining::OnDestroy() {
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
}
