#pragma once
// The list of pieces in a popup: one BagItem cell per piece of the bag (in the bag's order),
// cells reused between refreshes, in rows of maxItemPerRow inside a scrolling container that
// grows with the rows (never below its authored height). A cell press goes to the bag's
// selection callback.
#include <vector>

#include "UI/CommonElements/RowList.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiScrollView.h"

class Bag : public engine::Component {
public:
    bool includeEquipmentEquipped = true;
    float maxItemPerRow = 4.f;
    float cellHeight = 150.f;
    float rowSpacing = 20.f;
    engine::TemplateRef cellTemplate;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::UiScrollView> scrollView;
    // Shown while the list is empty.
    engine::Ref<engine::GameObject> emptyText;

    static void Describe(engine::TypeBuilder<Bag>& t);

    void SetCallback(BagItemCallback callback) { _callback = std::move(callback); }
    void Refresh();
    // Shows the piece again in the cell of the same id (after an upgrade).
    void UpdateItem(const EquipmentDetail& detail);
    // The shown cell of that piece, or nullptr.
    BagItem* CellOf(int32_t equipmentId) const;
    // The shown cells, in list order.
    std::vector<BagItem*> ShownCells() const;

protected:
    void Awake() override;
    void Start() override;

private:
    RowList<BagItem> _cells;
    BagItemCallback _callback;
    float _authoredHeight = 0.f;
};
