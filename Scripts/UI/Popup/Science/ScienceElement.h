#pragma once
// One science of the science popup: its icon, name and level ("{0}", shown again on every
// UpdateUI), and a highlight that is full when it is the chosen one.
#include <functional>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ScienceElement : public engine::Component {
public:
    static constexpr float kDimmedAlpha = 0.25f;

    EScienceID scienceID = EScienceID::NotSet;
    engine::Ref<engine::UiButton> button;
    engine::Ref<engine::UiImage> highlight;
    engine::Ref<engine::UiText> textLevel;

    static void Describe(engine::TypeBuilder<ScienceElement>& t);

    void SetCallback(std::function<void(ScienceElement&)> callback) { _callback = std::move(callback); }
    void SetSelected(bool selected);
    void UpdateLevel();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void(ScienceElement&)> _callback;
    uint64_t _clickListener = 0;
};
