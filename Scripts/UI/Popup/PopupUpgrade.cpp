/*
 * Runs the upgrade popup as two steps that swap places: choosing a piece, and viewing its upgrade.
 * A press in the bag caches a copy of the piece and remembers its cell, and ShowSelection draws
 * everything from that copy. An upgrade goes through ManagerEquipment, after which the copy is
 * fetched again and the step redrawn. ShowStep1 clears the selection, both on each activation and
 * when the chosen piece is pressed again.
 */
#include "UI/Popup/PopupUpgrade.h"

#include <algorithm>

#include <fmt/format.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/TankInfo/PopupTankInfo.h"
#include "engine/Core/Log.h"

void PopupUpgrade::Describe(engine::TypeBuilder<PopupUpgrade>& t) {
    DescribePopupBase(t);
    t.Field("bag", &PopupUpgrade::bag)
        .Field("currentView", &PopupUpgrade::currentView)
        .Field("previewView", &PopupUpgrade::previewView)
        .Field("stepChoose", &PopupUpgrade::stepChoose)
        .Field("stepUpgrade", &PopupUpgrade::stepUpgrade)
        .Field("priceIcon", &PopupUpgrade::priceIcon)
        .Field("priceBar", &PopupUpgrade::priceBar)
        .Field("priceText", &PopupUpgrade::priceText)
        .Field("effects", &PopupUpgrade::effects)
        .Field("buttonUpgrade", &PopupUpgrade::buttonUpgrade)
        .Field("buttonInfo", &PopupUpgrade::buttonInfo)
        .Field("buttonClose", &PopupUpgrade::buttonClose);
}

void PopupUpgrade::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonUpgrade, [this] { OnButtonUpgradePressed(); });
    _buttons.Wire(buttonInfo, [this] { OnButtonInfoPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    if (Bag* list = bag.Get())
        list->SetCallback([this](const EquipmentDetail& detail, BagItem& cell) { OnItemPressed(detail, cell); });
}

void PopupUpgrade::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupUpgrade::OnEnable() {
    PopupBase::OnEnable();
    // The list is refreshed first, then the selection is dropped, so a reopened popup never starts
    // on a piece chosen earlier.
    if (Bag* list = bag.Get()) list->Refresh();
    ShowStep1();
}

// A price of 0 or less counts as covered, which also avoids dividing by zero. Holding 150 of 200
// gives 0.75; holding 300 gives 1.5, clamped to 1.
float PopupUpgrade::BarFill(int32_t balance, int32_t price) {
    if (price <= 0) return 1.f;
    return std::clamp(static_cast<float>(balance) / static_cast<float>(price), 0.f, 1.f);
}

void PopupUpgrade::ShowStep1() {
    // The cell must shrink before _prevItem is reset, as that is the only link to it. It may
    // already be gone, hence the null check.
    if (BagItem* prev = _prevItem.Get()) prev->NormalSize();
    _prevItem.Reset();
    _cachedEquipmentDetail.reset();
    if (engine::GameObject* step = stepChoose.Get()) step->SetActive(true);
    if (engine::GameObject* step = stepUpgrade.Get()) step->SetActive(false);
    if (engine::UiButton* button = buttonUpgrade.Get()) button->interactable = false;
    for (auto& ref : effects)
        if (engine::GameObject* effect = ref.Get()) effect->SetActive(false);
}

void PopupUpgrade::OnItemPressed(const EquipmentDetail& detail, BagItem& cell) {
    smallpopups::PlayAudio(AudioClipId::Button);
    if (detail.properties.empty()) {
        // A piece a damaged save left without properties has no price to show.
        engine::Log::Warning("Piece {0} has no properties and cannot be upgraded", detail.id);
        return;
    }
    // Pressing the chosen piece again takes the choice back. Pieces are compared by id, so a
    // changed level does not matter.
    if (_cachedEquipmentDetail && _cachedEquipmentDetail->id == detail.id) {
        ShowStep1();
        return;
    }
    // The old cell shrinks before the new one grows; if both are the same cell, it still ends up
    // at the selected size.
    if (BagItem* prev = _prevItem.Get()) prev->NormalSize();
    cell.SelectedSize();
    _prevItem = engine::Ref<BagItem>(&cell);
    _cachedEquipmentDetail = detail;
    ShowSelection();
}

void PopupUpgrade::ShowSelection() {
    if (!_cachedEquipmentDetail) return;
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    const EquipmentDetail& piece = *_cachedEquipmentDetail;
    if (engine::GameObject* step = stepChoose.Get()) step->SetActive(false);
    if (engine::GameObject* step = stepUpgrade.Get()) step->SetActive(true);
    if (engine::UiButton* button = buttonUpgrade.Get()) button->interactable = true;
    if (EquipmentDetailUI* view = currentView.Get()) view->Initialize(&piece);
    // The preview raises a clone, so the cached piece keeps its level: a piece at level 4 is shown
    // beside one at level 5.
    EquipmentDetail next = piece.Clone();
    next.SetLevel(piece.level() + 1);
    if (EquipmentDetailUI* view = previewView.Get()) view->Initialize(&next);
    const ItemBalance price = equipment->GetUpgradeCost(piece);
    const int32_t balance = profile->GetBalance(price.item);
    if (engine::UiImage* icon = priceIcon.Get()) icon->SetSprite(smallpopups::ItemIcon(price.item, price.balance));
    if (engine::UiImage* bar = priceBar.Get()) bar->SetFillAmount(BarFill(balance, price.balance));
    // Unlike the bar, the text is not capped: 300 held against a price of 200 reads "300/200"
    // beside a full bar.
    if (engine::UiText* text = priceText.Get()) text->SetText(fmt::format("{0}/{1}", balance, price.balance));
}

void PopupUpgrade::OnButtonUpgradePressed() {
    if (!_cachedEquipmentDetail) return;
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    // The price is asked for again at the press rather than kept from the last drawing.
    const ItemBalance price = equipment->GetUpgradeCost(*_cachedEquipmentDetail);
    // Upgrade is tried only when the balance covers the price. If either test fails, the selection
    // stays as it was.
    if (!profile->Enough(price.item, price.balance) || !equipment->Upgrade(*_cachedEquipmentDetail)) {
        smallpopups::PlayAudio(AudioClipId::ButtonFailed);
        smallpopups::ShowNotEnough(price.item);
        return;
    }
    smallpopups::PlayAudio(AudioClipId::UpgradeLevelUp);
    if (const EquipmentDetail* upgraded = equipment->GetEquipmentById(_cachedEquipmentDetail->id)) {
        // The cache is a copy and does not follow the upgrade. Without this line ShowSelection
        // would draw the old level and its price again.
        _cachedEquipmentDetail = *upgraded;
        if (Bag* list = bag.Get()) list->UpdateItem(*upgraded);
        // Sets the selected size again after the list has updated the item, so the chosen cell
        // still stands out.
        if (BagItem* cell = _prevItem.Get()) cell->SelectedSize();
    }
    ShowSelection();
    smallpopups::DispatchUpdateCurrency();
    for (auto& ref : effects)
        if (engine::GameObject* effect = ref.Get()) {
            // Off and on again, so the effect plays from its start.
            effect->SetActive(false);
            effect->SetActive(true);
        }
}

void PopupUpgrade::OnButtonInfoPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    PopupTankInfo::GetInstance()->Show("Show");
}
