#include "UI/Popup/Science/ScienceElement.h"

#include <fmt/format.h>

#include "Manager/ManagerEvents.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"

void ScienceElement::Describe(engine::TypeBuilder<ScienceElement>& t) {
    t.Field("scienceID", &ScienceElement::scienceID)
        .Field("button", &ScienceElement::button)
        .Field("highlight", &ScienceElement::highlight)
        .Field("textLevel", &ScienceElement::textLevel);
}

void ScienceElement::Awake() {
    if (engine::UiButton* b = button.Get())
        _clickListener = b->OnClick().AddListener([this] {
            if (_callback) _callback(*this);
        });
    if (ServiceLocator::ServiceAvailable<ManagerEvents>())
        ServiceLocator::GetService<ManagerEvents>()->AddListener(gameObject(), EventId::UpdateUI,
                                                                 EventAction::Make([this] { UpdateLevel(); }));
}

void ScienceElement::Start() { UpdateLevel(); }

void ScienceElement::OnDestroy() {
    if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(_clickListener);
    if (ServiceLocator::ServiceAvailable<ManagerEvents>())
        ServiceLocator::GetService<ManagerEvents>()->RemoveListener(gameObject());
}

void ScienceElement::SetSelected(bool selected) {
    if (engine::UiImage* image = highlight.Get()) image->color.a = selected ? 1.f : kDimmedAlpha;
}

void ScienceElement::UpdateLevel() {
    if (!ServiceLocator::ServiceAvailable<ManagerScience>()) return;
    const int32_t level = ServiceLocator::GetService<ManagerScience>()->GetScienceData(scienceID).level;
    if (engine::UiText* text = textLevel.Get()) text->SetText(fmt::format("{0}", level));
}
