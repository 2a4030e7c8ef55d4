/*
 * Redraws one equipment hole from ManagerEquipment and answers its taps. Refresh stores the unlock
 * level and the open state in the component, and OnPressed refreshes before it decides by them, so
 * a tap acts on the current state. Without the service Refresh changes nothing, and a hole never
 * refreshed counts as locked.
 */
#include "UI/Popup/TankCenter/EquipmentHole.h"

#include <fmt/format.h>

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/Equipment/PopupEquipment.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/SmallPopupSupport.h"

void EquipmentHole::Describe(engine::TypeBuilder<EquipmentHole>& t) {
    t.Field("index", &EquipmentHole::index)
        .Field("frame", &EquipmentHole::frame)
        .Field("lockObject", &EquipmentHole::lockObject)
        .Field("textLock", &EquipmentHole::textLock)
        .Field("cell", &EquipmentHole::cell)
        .Field("button", &EquipmentHole::button);
}

void EquipmentHole::Awake() {
    if (engine::UiButton* b = button.Get()) _clickListener = b->OnClick().AddListener([this] { OnPressed(); });
}

void EquipmentHole::OnDestroy() {
    if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(_clickListener);
}

void EquipmentHole::OnEnable() { Refresh(); }

void EquipmentHole::Refresh() {
    ManagerEquipment* equipment = ServiceLocator::TryGetService<ManagerEquipment>();
    if (!equipment) return;
    _levelUnlock = equipment->HoleUnlockLevel(index);
    _unlocked = equipment->IsHoleUnlocked(index);
    // A locked hole counts as empty, whatever the manager holds for its index.
    const EquipmentDetail* fitted = _unlocked ? equipment->GetEquipmentByHoleIndex(index) : nullptr;
    if (engine::GameObject* f = frame.Get()) f->SetActive(_unlocked);
    if (engine::GameObject* l = lockObject.Get()) l->SetActive(!_unlocked);
    if (engine::UiText* t = textLock.Get()) t->SetText(fmt::format("{0}", _levelUnlock));
    if (BagItem* c = cell.Get()) {
        c->gameObject()->SetActive(fitted != nullptr);
        if (fitted) c->Initialize(*fitted, {});
    }
}

void EquipmentHole::OnPressed() {
    Refresh();
    if (!_unlocked) {
        smallpopups::PlayAudio(AudioClipId::ButtonFailed);
        std::string text = smallpopups::Localize("unlock_at_level");
        try {
            // fmt::runtime is needed because the pattern is known only at run time. With "Level
            // {0}" and 12 it gives "Level 12"; if it throws, text keeps the unformatted
            // translation.
            text = fmt::format(fmt::runtime(text), _levelUnlock);
        } catch (const fmt::format_error&) {
            // A translation with a broken placeholder still says something.
        }
        PopupQuickNotification::GetInstance()->SetStringAndShow(text, kNoticeSeconds);
        return;
    }
    smallpopups::PlayAudio(AudioClipId::Button);
    engine::Ref<EquipmentHole> self(this);
    PopupEquipment::OpenForHole(index, [self] {
        // The callback may come after this hole is gone; the event is still raised then, so other
        // listeners update.
        if (EquipmentHole* hole = self.Get()) hole->Refresh();
        smallpopups::DispatchEvent(EventId::ChangeEquipment);
    });
}
