#pragma once
// One counting row of a result popup: an item's icon and "x120", counted up from the amount it
// showed before over one second, after an optional delay.
#include <cstdint>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "UI/CommonElements/SmartIconCurrency.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/Time/Tween.h"
#include "engine/UI/UiText.h"

class UIItemCollectDetail : public engine::Component {
public:
    static constexpr float kRiseSeconds = 1.f;
    static constexpr const char* kPrefix = "x";

    ConfigRef<ResourceConfigs> resourceConfigs;
    engine::Ref<engine::UiText> text;
    engine::Ref<SmartIconCurrency> smartIconCurrency;

    static void Describe(engine::TypeBuilder<UIItemCollectDetail>& t) {
        t.Field("resourceConfigs", &UIItemCollectDetail::resourceConfigs)
            .Field("text", &UIItemCollectDetail::text)
            .Field("smartIconCurrency", &UIItemCollectDetail::smartIconCurrency);
    }

    // Hides the row's text and icon, then shows them after `delayDuration` (at once when 0)
    // and counts from 0 to `balance`.
    void Initialize(Items currency, int32_t balance, float delayDuration);
    // Counts on from the current amount to the amount plus `delta`, after `delay`.
    void AddBalance(int32_t delta, float delay);
    // Counts from the current amount to `newBalance` at once.
    void SetBalance(int32_t newBalance);

    Items currency() const { return _currency; }
    // The amount the row shows once its counting has ended.
    int32_t balance() const { return _balance; }
    bool shown() const { return _shown; }
    bool counting() const;
    // The icon's main image.
    engine::UiImage* icon() const;

private:
    void Show();
    void Rise(int32_t from, int32_t to, float delay);
    void SetIconVisible(bool visible);

    Items _currency = Items::Gold;
    int32_t _balance = 0;
    bool _shown = false;
    engine::TweenHandle _rise;
};
