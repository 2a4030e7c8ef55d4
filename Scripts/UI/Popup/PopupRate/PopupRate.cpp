/*
 * Lets the player pick a star count and sends the answer to analytics, opening the store page only
 * for five stars. A star button changes the stored count and recolours the row; the rate button
 * acts on that count. The two fixed buttons skip the choice and answer directly for one to four
 * stars or for five.
 */
#include "UI/Popup/PopupRate/PopupRate.h"

#include "Configs/GameSettings.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/InAppReviewController/ReviewController.h"
#include "Manager/ServiceLocator.h"

void PopupRate::Describe(engine::TypeBuilder<PopupRate>& t) {
    DescribePopupBase(t);
    t.Field("starYellow", &PopupRate::starYellow)
        .Field("starGray", &PopupRate::starGray)
        .Field("stars", &PopupRate::stars)
        .Field("starButtons", &PopupRate::starButtons)
        .Field("buttonRate", &PopupRate::buttonRate)
        .Field("buttonLater", &PopupRate::buttonLater)
        .Field("buttonRate14Star", &PopupRate::buttonRate14Star)
        .Field("buttonRate5Star", &PopupRate::buttonRate5Star);
}

void PopupRate::Awake() {
    PopupBase::Awake();
    // The index is captured by value, so each button keeps its own: index 0 reports 1 star, index
    // 4 reports 5.
    for (size_t i = 0; i < starButtons.size(); ++i)
        _buttons.Wire(starButtons[i], [this, i] { OnButtonStarsPressed(static_cast<int>(i) + 1); });
    _buttons.Wire(buttonRate, [this] { OnButtonRatePressed(); });
    _buttons.Wire(buttonLater, [this] { OnButtonLaterPressed(); });
    _buttons.Wire(buttonRate14Star, [this] { OnButtonRate14Star(); });
    _buttons.Wire(buttonRate5Star, [this] { OnButtonRate5StarPressed(); });
}

void PopupRate::Start() {
    // Draws the starting count of 5, so pressing the rate button without choosing a star counts as
    // five.
    ColorStars();
    if (ServiceLocator::ServiceAvailable<ManagerAnalytics>())
        _managerAnalytics = ServiceLocator::GetService<ManagerAnalytics>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerUserData->ShowUI(UiName::PopupRate);
}

void PopupRate::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupRate::ColorStars() {
    // With a count of 3, indices 0 to 2 are yellow and the rest gray.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::UiImage* star = stars[i].Get())
            star->sprite = static_cast<int>(i) < _starCount ? starYellow : starGray;
}

void PopupRate::Track(const std::string& name, const std::string& value) {
    // Analytics is optional: without the service the event is dropped and the popup works as
    // before.
    if (_managerAnalytics) _managerAnalytics->LogEvent("track_rate", {EventParameter(name, value)});
}

void PopupRate::OpenStorePage() { ReviewController::OpenStorePage(GameSettings::Shipped()->gameStorePage); }

void PopupRate::OnButtonStarsPressed(int starCount) {
    smallpopups::PlayAudio(AudioClipId::Button);
    _starCount = starCount;
    ColorStars();
}

void PopupRate::OnButtonRatePressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    // Taken at the press, so a star tapped during the hide animation cannot change where this
    // answer leads.
    const bool toStore = _starCount == 5;
    Hide("Hide", [toStore] {
        if (toStore) OpenStorePage();
    });
    Track("star_count", std::to_string(_starCount));
}

void PopupRate::OnButtonRate14Star() {
    Hide("Hide");
    // The four lower ratings share one value, so the event does not tell them apart.
    Track("star", "1234");
}

void PopupRate::OnButtonRate5StarPressed() {
    Hide("Hide", [] { OpenStorePage(); });
    Track("star", "5");
}

void PopupRate::OnButtonLaterPressed() {
    Hide("Hide");
    // Sent directly because the value is the number 0, while Track takes only text.
    if (_managerAnalytics) _managerAnalytics->LogEvent("track_rate", {EventParameter("stars", 0)});
}
