/*
 * Arranges the active children of an object by overwriting their anchors, sizes and positions.
 * Apply collects the children, resizes the group first if fitContent is set, then places them in
 * child order. The grid branch works from a fixed cell size and returns early, while rows and
 * columns share one path that moves a cursor along the axis. Place does the writing for both,
 * turning offsets from the top-left into anchored positions.
 */
#include "engine/UI/UiLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFieldTraits.h"

namespace engine {

void UiLayoutGroup::Describe(TypeBuilder<UiLayoutGroup>& t) {
    t.Field("kind", &UiLayoutGroup::kind)
        .Field("spacing", &UiLayoutGroup::spacing)
        .Field("padding", &UiLayoutGroup::padding)
        .Field("cellSize", &UiLayoutGroup::cellSize)
        .Field("gridSpacing", &UiLayoutGroup::gridSpacing)
        .Field("columns", &UiLayoutGroup::columns)
        .Field("childAlignment", &UiLayoutGroup::childAlignment)
        .Field("controlChildSize", &UiLayoutGroup::controlChildSize)
        .Field("fitContent", &UiLayoutGroup::fitContent);
}

namespace {
// Puts a child's rectangle at (left, top from the parent's top-left) with a size, anchored to
// the parent's top-left corner.
void Place(RectTransform& c, float left, float top, Vec2 size) {
    // Canvas y goes up, so a distance down from the top becomes negative, and the pivot's own
    // offset is added. A 100x40 child at left 10, top 20 with a centred pivot gets (60, -40).
    c.anchorMin = c.anchorMax = {0.f, 1.f};
    c.sizeDelta = size;
    c.anchoredPosition = {left + c.pivot.x * size.x, -top - (1.f - c.pivot.y) * size.y};
}
}  // namespace

void UiLayoutGroup::Apply() {
    GameObject* o = gameObject();
    auto* self = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    std::vector<RectTransform*>& items = items_;
    // Clearing keeps the vector's capacity, so repeated layouts rarely allocate. The pointers are
    // collected afresh on each call, so none from an earlier layout is used.
    items.clear();
    for (GameObject* child : o->children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    const float a = std::clamp(childAlignment, 0.f, 1.f);
    const float n = static_cast<float>(items.size());

    if (kind == UiLayoutKind::Grid) {
        Rect r = self->GetRect();
        float avail = r.width - padding.left - padding.right;
        // The last cell needs no gap after it, so one gap is added to the width before dividing:
        // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The inner max prevents a
        // division by zero, the outer one keeps at least one column in a narrow group.
        int cols = columns > 0 ? columns
                               : std::max(1, static_cast<int>(std::floor((avail + gridSpacing.x) /
                                                                         std::max(1.f, cellSize.x + gridSpacing.x))));
        // Rounds up, so a part-filled row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
        int rows = items.empty() ? 0 : (static_cast<int>(items.size()) + cols - 1) / cols;
        if (fitContent) {
            float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                      static_cast<float>(std::max(0, rows - 1)) * gridSpacing.y;
            // Only the height follows the content. The width is kept because the automatic column
            // count was derived from it.
            self->SetSize({r.width, h});
        }
        for (size_t i = 0; i < items.size(); ++i) {
            int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
            // childAlignment places each row's cells inside the width (a short last row too).
            const int inRow = std::min(cols, static_cast<int>(items.size()) - row * cols);
            const float rowWidth =
                static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * gridSpacing.x;
            // A row wider than the available width gets no shift and starts at the left padding.
            const float shift = std::max(0.f, avail - rowWidth) * childAlignment;
            Place(*items[i], padding.left + shift + static_cast<float>(col) * (cellSize.x + gridSpacing.x),
                  padding.top + static_cast<float>(row) * (cellSize.y + gridSpacing.y), cellSize);
        }
        return;
    }

    const bool vertical = kind == UiLayoutKind::Vertical;
    float total = 0.f;
    for (RectTransform* c : items) {
        // Place later writes this same length back along the axis, so repeated layouts add up to
        // the same total.
        Vec2 s = c->rectSize();
        total += vertical ? s.y : s.x;
    }
    // There is one gap fewer than there are children. The max keeps an empty group from counting a
    // negative gap.
    total += spacing * std::max(0.f, n - 1.f);
    if (fitContent) {
        Rect r = self->GetRect();
        if (vertical)
            self->SetSize({r.width, padding.top + total + padding.bottom});
        else
            self->SetSize({padding.left + total + padding.right, r.height});
    }
    // Read again because SetSize may just have changed the group's rectangle.
    Rect r = self->GetRect();
    float cursor = vertical ? padding.top : padding.left;
    for (RectTransform* c : items) {
        Vec2 s = c->rectSize();
        if (vertical) {
            float avail = r.width - padding.left - padding.right;
            if (controlChildSize) s.x = avail;
            // Alignment shares out the space left over: 200 available, a child 80 wide and a = 0.5
            // put it 60 past the padding. A stretched child leaves nothing over, so alignment then
            // has no effect.
            Place(*c, padding.left + (avail - s.x) * a, cursor, s);
            cursor += s.y + spacing;
        } else {
            float avail = r.height - padding.top - padding.bottom;
            if (controlChildSize) s.y = avail;
            Place(*c, cursor, padding.top + (avail - s.y) * a, s);
            cursor += s.x + spacing;
        }
    }
}

}  // namespace engine
