#include "UI/Popup/BagElements/Bag.h"

#include <cmath>

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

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
    for (auto& ref : _cells)
        if (BagItem* cell = ref.Get()) cell->gameObject()->SetActive(false);
    if (!ServiceLocator::ServiceAvailable<ManagerEquipment>()) return;
    const std::vector<EquipmentDetail> pieces =
        ServiceLocator::GetService<ManagerEquipment>()->GetBag(includeEquipmentEquipped);
    size_t used = 0;
    for (const EquipmentDetail& piece : pieces) {
        BagItem* cell = nullptr;
        while (used < _cells.size() && !cell) cell = _cells[used++].Get();
        if (!cell) {
            engine::GameObject* parent = container.Get();
            engine::GameObject* object =
                cellTemplate && parent ? engine::Engine::Get().templates().Instantiate(*cellTemplate.target, parent) : nullptr;
            cell = object ? object->GetComponent<BagItem>() : nullptr;
            if (!cell) {
                engine::Log::Error("Bag: the cell template {0} cannot be made", cellTemplate.name);
                break;
            }
            _cells.emplace_back(cell);
            used = _cells.size();
        }
        cell->gameObject()->SetActive(true);
        cell->Initialize(piece, _callback);
    }
    if (engine::GameObject* empty = emptyText.Get()) empty->SetActive(pieces.empty());
    if (engine::GameObject* c = container.Get())
        if (auto* rect = c->GetComponent<engine::RectTransform>()) {
            const float rows = std::ceil(static_cast<float>(pieces.size()) / std::max(1.f, maxItemPerRow));
            const float height = rows * cellHeight + std::max(0.f, rows - 1.f) * rowSpacing;
            rect->SetSize({rect->rectSize().x, std::max(height, _authoredHeight)});
        }
}

void Bag::UpdateItem(const EquipmentDetail& detail) {
    if (BagItem* cell = CellOf(detail.id)) cell->Initialize(detail, _callback);
}

BagItem* Bag::CellOf(int32_t equipmentId) const {
    for (const auto& ref : _cells)
        if (BagItem* cell = ref.Get(); cell && cell->gameObject()->activeSelf() &&
                                      cell->cachedEquipmentDetail().id == equipmentId)
            return cell;
    return nullptr;
}

std::vector<BagItem*> Bag::ShownCells() const {
    std::vector<BagItem*> out;
    for (const auto& ref : _cells)
        if (BagItem* cell = ref.Get(); cell && cell->gameObject()->activeSelf()) out.push_back(cell);
    return out;
}
