/*
 * Runs the exchange of pieces for one hole. ChangeHole loads the fitted piece and refreshes the
 * bag, a pressed bag cell arrives in SelectEquipment, and the fit button hands both pieces to the
 * equipment manager. The hole index, both pieces and the enlarged cell belong together, and
 * ResetState clears them as one when a hole is loaded, a fit is made or the close button is
 * pressed.
 */
#include "UI/Popup/Equipment/PopupEquipment.h"

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/TankInfo/PopupTankInfo.h"

void PopupEquipment::Describe(engine::TypeBuilder<PopupEquipment>& t) {
    DescribePopupBase(t);
    t.Field("currentView", &PopupEquipment::currentView)
        .Field("selectedView", &PopupEquipment::selectedView)
        .Field("bag", &PopupEquipment::bag)
        .Field("fitLabel", &PopupEquipment::fitLabel)
        .Field("buttonFit", &PopupEquipment::buttonFit)
        .Field("buttonInfo", &PopupEquipment::buttonInfo)
        .Field("buttonClose", &PopupEquipment::buttonClose);
}

void PopupEquipment::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonFit, [this] { OnButtonFitPressed(); });
    _buttons.Wire(buttonInfo, [this] { OnButtonInfoPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupEquipment::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupEquipment::OpenForHole(int32_t holeIndex, std::function<void()> hideCallback) {
    PopupEquipment* popup = GetInstance();
    popup->Show("Show", {}, std::move(hideCallback));
    popup->ChangeHole(holeIndex);
}

void PopupEquipment::ChangeHole(int32_t holeIndex) {
    // Must come before the index is stored, since it sets _holeChanging back to -1. It also drops
    // the piece chosen for an earlier hole.
    ResetState();
    _holeChanging = holeIndex;
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    if (const EquipmentDetail* fitted = equipment->GetEquipmentByHoleIndex(holeIndex)) _currentEquipment = *fitted;
    if (EquipmentDetailUI* view = currentView.Get())
        view->Initialize(_currentEquipment ? &*_currentEquipment : nullptr);
    if (EquipmentDetailUI* view = selectedView.Get()) view->Initialize(nullptr);
    if (Bag* list = bag.Get()) {
        list->SetCallback([this](const EquipmentDetail& detail, BagItem& cell) { SelectEquipment(detail, cell); });
        list->Refresh();
    }
    UpdateFitLabel();
}

void PopupEquipment::SelectEquipment(const EquipmentDetail& detail, BagItem& cell) {
    smallpopups::PlayAudio(AudioClipId::Button);
    // Shrinking before enlarging matters when the same cell is pressed twice: it ends up enlarged.
    if (BagItem* prev = _prevSelect.Get()) prev->NormalSize();
    cell.SelectedSize();
    _prevSelect = engine::Ref<BagItem>(&cell);
    _selectedEquipment = detail;
    if (EquipmentDetailUI* view = selectedView.Get()) view->Initialize(&detail);
    UpdateFitLabel();
}

void PopupEquipment::UpdateFitLabel() {
    // With nothing chosen the button takes the fitted piece off.
    if (MultiLanguage* label = fitLabel.Get())
        label->SetKey(!_selectedEquipment && _currentEquipment ? "unequip" : "equip");
}

void PopupEquipment::OnButtonFitPressed() {
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    // The pointers lead into this popup's own optionals, so ResetState has to wait until the call
    // is over. A null second piece empties the hole.
    equipment->ChangeEquipment(_holeChanging, _currentEquipment ? &*_currentEquipment : nullptr,
                               _selectedEquipment ? &*_selectedEquipment : nullptr);
    // The sound depends on the choice, so it is picked before the reset as well.
    smallpopups::PlayAudio(_selectedEquipment ? AudioClipId::ButtonBoosterOn : AudioClipId::ButtonBoosterOff);
    ResetState();
    Hide("Hide");
}

void PopupEquipment::OnButtonInfoPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    PopupTankInfo::GetInstance()->Show("Show");
}

void PopupEquipment::OnButtonClosePressed() {
    ResetState();
    PopupBase::OnButtonClosePressed();
}

void PopupEquipment::ResetState() {
    // The cell may be gone by now; the Ref then gives null and there is nothing to shrink.
    if (BagItem* prev = _prevSelect.Get()) prev->NormalSize();
    _prevSelect.Reset();
    _holeChanging = -1;
    _currentEquipment.reset();
    _selectedEquipment.reset();
}
