#pragma once
// Places the active children of its object in a row, a column or a grid, inside its padding,
// with spacing between them. A row or column keeps each child's own size along the row
// (controlChildSize stretches them across it); fitContent grows the group along its axis to
// its children (a scroll list's content). A grid gives every child cellSize and fills rows
// of `columns` (0: as many as fit the width). Children are laid out from the top-left.
#include <vector>

#include "engine/Core/Math.h"
#include "engine/UI/UiImage.h"

namespace engine {

enum class UiLayoutKind { Horizontal, Vertical, Grid };

class UiLayoutGroup : public Component {
public:
    UiLayoutKind kind = UiLayoutKind::Vertical;
    float spacing = 0.f;
    // Left, bottom, right, top, in canvas units.
    SliceBorder padding;
    // Grid only.
    Vec2 cellSize{100.f, 100.f};
    Vec2 gridSpacing{0.f, 0.f};
    int columns = 0;
    // Align children inside the group across its axis: 0 start (left / top), 0.5 centre, 1 end.
    // A grid aligns each row's cells inside its width this way.
    float childAlignment = 0.f;
    bool controlChildSize = false;
    bool fitContent = false;

    static void Describe(TypeBuilder<UiLayoutGroup>& t);
    uint16_t Kinds() const override { return kKindLayoutGroup; }

    // Positions the children now (the UI does it before every hit test and drawing).
    void Apply();

private:
    std::vector<RectTransform*> items_;  // this layout's children, kept between layouts
};

}  // namespace engine
