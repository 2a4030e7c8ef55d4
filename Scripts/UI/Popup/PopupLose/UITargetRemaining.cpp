#include "UI/Popup/PopupLose/UITargetRemaining.h"

#include <fmt/format.h>

#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"

void UITargetRemaining::Initialize(EntityBalance& target) {
    _target = &target;
    if (!_managerEvents) {
        _managerEvents = ServiceLocator::GetService<ManagerEvents>();
        _managerEvents->AddListener(gameObject(), EventId::UpdateUI, EventAction::Bind(this, &UITargetRemaining::UpdateUI));
    }
    UpdateUI();
    if (engine::UiImage* i = image.Get()) i->SetSprite(HudIcons::TargetIcon(*resourceConfigs, target.gameEntity));
}

void UITargetRemaining::UpdateUI() {
    if (!_target) return;
    if (_target->balance == 0) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::UiText* t = text.Get()) t->SetText(fmt::format("x{0}", _target->balance));
}

void UITargetRemaining::OnDestroy() {
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
}
