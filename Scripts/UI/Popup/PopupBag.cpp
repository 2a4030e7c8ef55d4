/*
 * Lets the player pick pieces from the bag and sell them together. A press on a cell toggles its
 * id in `_selectedItems`, and the cell's size, the preview and the sell button follow from that.
 * Opening the popup and selling both end in an empty selection.
 */
#include "UI/Popup/PopupBag.h"

#include <algorithm>

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"

void PopupBag::Describe(engine::TypeBuilder<PopupBag>& t) {
    DescribePopupBase(t);
    t.Field("bag", &PopupBag::bag)
        .Field("preview", &PopupBag::preview)
        .Field("buttonSell", &PopupBag::buttonSell)
        .Field("buttonClose", &PopupBag::buttonClose);
}

void PopupBag::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonSell, [this] { OnButtonSellPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    if (Bag* list = bag.Get())
        list->SetCallback([this](const EquipmentDetail& detail, BagItem& cell) { OnItemPressed(detail, cell); });
}

void PopupBag::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupBag::OnEnable() {
    PopupBase::OnEnable();
    // Picks left from the last opening are dropped before the list is rebuilt.
    ClearSelection();
    if (Bag* list = bag.Get()) list->Refresh();
}

void PopupBag::ClearSelection() {
    // Cells are found through the picked ids, so they get their normal size back before the ids
    // are cleared.
    if (Bag* list = bag.Get())
        for (int32_t id : _selectedItems)
            if (BagItem* cell = list->CellOf(id)) cell->NormalSize();
    _selectedItems.clear();
    if (EquipmentDetailUI* view = preview.Get()) view->Initialize(nullptr);
    UpdateSellButton();
}

void PopupBag::UpdateSellButton() {
    if (engine::UiButton* sell = buttonSell.Get()) sell->interactable = !_selectedItems.empty();
}

void PopupBag::OnItemPressed(const EquipmentDetail& detail, BagItem& cell) {
    smallpopups::PlayAudio(AudioClipId::Button);
    auto it = std::find(_selectedItems.begin(), _selectedItems.end(), detail.id);
    // A second press takes the pick back. With 7 and 9 picked, pressing 7 leaves 9 picked and
    // empties the preview, even though 9 would still be sold.
    if (it != _selectedItems.end()) {
        _selectedItems.erase(it);
        cell.NormalSize();
        if (EquipmentDetailUI* view = preview.Get()) view->Initialize(nullptr);
    } else {
        _selectedItems.push_back(detail.id);
        cell.SelectedSize();
        if (EquipmentDetailUI* view = preview.Get()) view->Initialize(&detail);
    }
    UpdateSellButton();
}

void PopupBag::OnButtonSellPressed() {
    if (_selectedItems.empty()) return;
    smallpopups::PlayAudio(AudioClipId::Button);
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    MultipleItemBalance refund;
    for (int32_t id : _selectedItems)
        if (const EquipmentDetail* piece = equipment->GetEquipmentById(id))
            refund.Add(equipment->SellEquipment(*piece));
    PopupClaimItems::GetInstance()->Show(refund.data, true, {}, {}, PopupClaimItems::kDefaultTitle);
    smallpopups::DispatchUpdateCurrency();
    // A fitted piece may have gone with the sale.
    smallpopups::DispatchEvent(EventId::ChangeEquipment);
    _selectedItems.clear();
    if (Bag* list = bag.Get()) list->Refresh();
    // The ids are gone by now, so this just empties the preview and disables the sell button.
    ClearSelection();
}
