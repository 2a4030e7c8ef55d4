/*
 * Shows the total score and keeps it and the holes current while the popup exists. Refresh is the
 * single redraw path: OnEnable calls it, and so do the ChangeEquipment and UpdateCurrency
 * listeners added in Awake. Button handlers and event listeners both capture this, so OnDestroy
 * takes them off before the base class runs.
 */
#include "UI/Popup/TankCenter/PopupTankCenter.h"

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/PopupBag.h"
#include "UI/Popup/PopupUpgrade.h"
#include "UI/Popup/TankInfo/PopupTankInfo.h"

void PopupTankCenter::Describe(engine::TypeBuilder<PopupTankCenter>& t) {
    DescribePopupBase(t);
    t.Field("textScore", &PopupTankCenter::textScore)
        .Field("holes", &PopupTankCenter::holes)
        .Field("buttonInfo", &PopupTankCenter::buttonInfo)
        .Field("buttonBag", &PopupTankCenter::buttonBag)
        .Field("buttonUpgrade", &PopupTankCenter::buttonUpgrade)
        .Field("buttonClose", &PopupTankCenter::buttonClose);
}

void PopupTankCenter::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonInfo, [this] { OnButtonInfoPressed(); });
    _buttons.Wire(buttonBag, [this] { OnButtonBagPressed(); });
    _buttons.Wire(buttonUpgrade, [this] { OnButtonUpgradePressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    if (ManagerEvents* events = ServiceLocator::TryGetService<ManagerEvents>()) {
        // A fit changes the score; so do an upgrade and a sale (which raise UpdateCurrency).
        events->AddListener(gameObject(), EventId::ChangeEquipment, EventAction::Make([this] { Refresh(); }));
        events->AddListener(gameObject(), EventId::UpdateCurrency, EventAction::Make([this] { Refresh(); }));
    }
}

void PopupTankCenter::OnDestroy() {
    _buttons.UnwireAll();
    // Both listeners were registered under this game object, which is why it alone serves as the
    // key here.
    if (ManagerEvents* events = ServiceLocator::TryGetService<ManagerEvents>()) events->RemoveListener(gameObject());
    PopupBase::OnDestroy();
}

void PopupTankCenter::OnEnable() {
    PopupBase::OnEnable();
    Refresh();
}

void PopupTankCenter::Refresh() {
    ManagerEquipment* equipment = ServiceLocator::TryGetService<ManagerEquipment>();
    // Without the service the score and the holes keep what they last showed.
    if (!equipment) return;
    const float score = equipment->GetTotalScore();
    if (engine::UiText* text = textScore.Get()) text->SetText(ServiceUtils::FormatN(score, 0));
    // A hole listens to no event itself, so while the popup is open a change made elsewhere
    // reaches it through this loop. Unset references are skipped.
    for (auto& ref : holes)
        if (EquipmentHole* hole = ref.Get()) hole->Refresh();
}

void PopupTankCenter::OnButtonInfoPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    PopupTankInfo::GetInstance()->Show("Show");
}

void PopupTankCenter::OnButtonBagPressed() {
    smallpopups::PlayAudio(AudioClipId::ButtonBag);
    PopupBag::GetInstance()->Show("Show");
}

void PopupTankCenter::OnButtonUpgradePressed() {
    smallpopups::PlayAudio(AudioClipId::ButtonUpgrade);
    PopupUpgrade::GetInstance()->Show("Show");
}
