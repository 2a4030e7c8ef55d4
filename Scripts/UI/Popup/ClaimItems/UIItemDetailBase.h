#pragma once
// The picture of one received item: its icon (the resource table's picture for the amount) and
// "x" followed by the amount.
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class UIItemDetailBase : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> text;

    template <typename T>
    static void DescribeItemDetailBase(engine::TypeBuilder<T>& t) {
        t.Field("icon", static_cast<engine::Ref<engine::UiImage> T::*>(&UIItemDetailBase::icon))
            .Field("text", static_cast<engine::Ref<engine::UiText> T::*>(&UIItemDetailBase::text));
    }
    static void Describe(engine::TypeBuilder<UIItemDetailBase>& t) { DescribeItemDetailBase(t); }

    virtual void Initialize(const ItemBalance& itemBalance);
    const ItemBalance& itemBalance() const { return _itemBalance; }

protected:
    ItemBalance _itemBalance;
};
