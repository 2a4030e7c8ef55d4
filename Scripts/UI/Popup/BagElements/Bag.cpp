/*
 * Fills a scrolling grid with one cell per equipment piece. Refresh takes the list from
 * ManagerEquipment, hands each piece and the stored callback to a reused cell, then sizes the
 * container to the rows; UpdateItem rewrites a single cell and leaves the layout alone. Cells
 * receive the callback only when they are filled, so SetCallback has to come before Refresh to
 * reach them.
 */
#include "UI/Popup/BagElements/Bag.h"

#include <cmath>

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"

void Bag::Describe(engine::TypeBuilder<Bag>& t) {
    t.Field("includeEquipmentEquipped", &Bag::includeEquipmentEquipped)
        .Field("maxItemPerRow", &Bag::maxItemPerRow)
        .Field("cellHeight", &Bag::cellHeight)
        .Field("rowSpacing", &Bag::rowSpacing)
        .Field("cellTemplate", &Bag::cellTemplate)
        .Field("container", &Bag::container)
        .Field("scrollView", &Bag::scrollView)
        .Field("emptyText", &Bag::emptyText);
}

void Bag::Awake() {
    if (engine::GameObject* c = container.Get())
        if (auto* rect = c->GetComponent<engine::RectTransform>()) _authoredHeight = rect->rectSize().y;
}

void Bag::Start() {
    if (engine::UiScrollView* scroll = scrollView.Get()) scroll->SetVerticalNormalizedPosition(1.f);
}

void Bag::Refresh() {
    // Hidden before the service check, so a missing service leaves no stale cells on show.
    _cells.HideAll();
    ManagerEquipment* equipment = ServiceLocator::TryGetService<ManagerEquipment>();
    if (!equipment) return;
    const std::vector<EquipmentDetail> pieces = equipment->GetBag(includeEquipmentEquipped);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (BagItem* cell = _cells.Show(i, cellTemplate, container.Get(), "Bag"))
            cell->Initialize(pieces[i], _callback);
    if (engine::GameObject* empty = emptyText.Get()) empty->SetActive(pieces.empty());
    if (engine::GameObject* c = container.Get())
        if (auto* rect = c->GetComponent<engine::RectTransform>()) {
            // A started row counts as a whole one: 9 pieces at 4 per row give ceil(2.25) = 3. The
            // lower bound of 1 keeps a zero setting from dividing by zero.
            const float rows = std::ceil(static_cast<float>(pieces.size()) / std::max(1.f, maxItemPerRow));
            // Gaps lie only between rows: 3 rows at the default sizes take 3 * 150 + 2 * 20 = 490.
            // An empty list would count -1 gaps without the clamp.
            const float height = rows * cellHeight + std::max(0.f, rows - 1.f) * rowSpacing;
            rect->SetSize({rect->rectSize().x, std::max(height, _authoredHeight)});
        }
}

// A piece with no shown cell is ignored.
void Bag::UpdateItem(const EquipmentDetail& detail) {
    if (BagItem* cell = CellOf(detail.id)) cell->Initialize(detail, _callback);
}

BagItem* Bag::CellOf(int32_t equipmentId) const {
    for (BagItem* cell : _cells.Shown())
        if (cell->cachedEquipmentDetail().id == equipmentId) return cell;
    return nullptr;
}

std::vector<BagItem*> Bag::ShownCells() const { return _cells.Shown(); }
