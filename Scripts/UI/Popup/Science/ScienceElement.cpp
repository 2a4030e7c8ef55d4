/*
 * Ties one science cell to its button, level text and highlight. Awake adds the click and UpdateUI
 * listeners and OnDestroy takes them off again. A click only hands the cell to the stored
 * callback; the cell does not select itself.
 */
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
            // The callback is looked up at the click, so it may be set after Awake; without one a
            // click does nothing.
            if (_callback) _callback(*this);
        });
    if (ManagerEvents* events = ServiceLocator::TryGetService<ManagerEvents>())
        events->AddListener(gameObject(), EventId::UpdateUI, EventAction::Make([this] { UpdateLevel(); }));
}

void ScienceElement::Start() { UpdateLevel(); }

void ScienceElement::OnDestroy() {
    if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(_clickListener);
    if (ManagerEvents* events = ServiceLocator::TryGetService<ManagerEvents>()) events->RemoveListener(gameObject());
}

void ScienceElement::SetSelected(bool selected) {
    // Only the alpha changes, to 1 or 0.25, so the highlight keeps its authored colour.
    if (engine::UiImage* image = highlight.Get()) image->color.a = selected ? 1.f : kDimmedAlpha;
}

void ScienceElement::UpdateLevel() {
    ManagerScience* science = ServiceLocator::TryGetService<ManagerScience>();
    // Without the science service the text keeps what it last showed.
    if (!science) return;
    const int32_t level = science->GetScienceData(scienceID).level;
    if (engine::UiText* text = textLevel.Get()) text->SetText(fmt::format("{0}", level));
}
