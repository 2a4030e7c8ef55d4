/*
 * Builds the lines of one gift calendar from the configuration held by ManagerGift and keeps them
 * in step with it. Show stores the calendar's name and builds before the popup appears; from then
 * on Update polls the service, rebuilds when its generation number differs from the one last
 * built, and refreshes the bar and the cycle text. The row objects belong to the popup through
 * _rows, and the package accessors find the packages again by looking up the child objects of
 * those rows.
 */
#include "UI/Popup/Gift/PopupGift.h"

#include <fmt/format.h>

#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

void PopupGift::Describe(engine::TypeBuilder<PopupGift>& t) {
    DescribePopupBase(t);
    t.Field("title", &PopupGift::title)
        .Field("content", &PopupGift::content)
        .Field("rowTemplate", &PopupGift::rowTemplate)
        .Field("progressFill", &PopupGift::progressFill)
        .Field("textCycle", &PopupGift::textCycle)
        .Field("buttonClose", &PopupGift::buttonClose)
        .Field("dailyDecoration", &PopupGift::dailyDecoration)
        .Field("onlineDecoration", &PopupGift::onlineDecoration);
}

void PopupGift::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupGift::OnDestroy() {
    // The listener captures this, so it is taken off before the base class tears the popup down.
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupGift::Show(const std::string& giftName, const std::string& animTriggerName,
                     std::function<void()> showCallback, std::function<void()> hideCallback) {
    // The name has to be set before Build, which looks up the configuration by it, and it is also
    // what lets Update start working.
    _giftName = giftName;
    Build();
    PopupBase::Show(animTriggerName, std::move(showCallback), std::move(hideCallback));
}

void PopupGift::Clear() {
    // A row that is already gone gives a null reference and is skipped; the list is emptied either
    // way.
    for (auto& row : _rows)
        if (engine::GameObject* o = row.Get()) engine::Engine::Get().world().Destroy(o);
    _rows.clear();
}

void PopupGift::Build() {
    Clear();
    ManagerGift* gifts = ServiceLocator::GetService<ManagerGift>();
    // Noted before the configuration is looked up, so a calendar without one is not rebuilt every
    // frame, only when the generation changes again.
    _generation = gifts->generation();
    GiftConfigs* config = gifts->GetGiftConfigs(_giftName);
    if (!config) return;
    std::string titleKey = config->titleKey;
    // A key from the configuration wins; the two known calendars have a fallback, and any other
    // name only logs a warning.
    if (titleKey.empty()) {
        if (_giftName == ManagerGift::kDailyGift)
            titleKey = "DAILY_GIFT";
        else if (_giftName == ManagerGift::kOnlineGift)
            titleKey = "ONLINE_GIFT";
        else
            engine::Log::Warning("Thêm key cho title vào đa ngôn ngữ.");
    }
    if (MultiLanguage* label = title.Get()) label->SetKey(titleKey);
    if (engine::GameObject* d = dailyDecoration.Get()) d->SetActive(_giftName == ManagerGift::kDailyGift);
    if (engine::GameObject* d = onlineDecoration.Get()) d->SetActive(_giftName == ManagerGift::kOnlineGift);

    engine::GameObject* parent = content.Get();
    if (!parent || !rowTemplate) {
        engine::Log::Error("PopupGift: the row template or the content is missing");
        return;
    }
    // The normal rewards decide how many lines there are; premium rewards are matched to them by
    // index.
    for (size_t i = 0; i < config->normalRewards.size(); ++i) {
        engine::GameObject* row = engine::Engine::Get().templates().Instantiate(*rowTemplate.target, parent);
        if (!row) continue;
        _rows.emplace_back(row);
        const GiftData& normal = config->normalRewards[i];
        // The point of the line: the day of the daily calendar, the minute of the online one.
        if (engine::GameObject* label = row->Find("Label"))
            if (auto* text = label->GetComponent<MultiLanguage>()) {
                // Days are stored from zero and shown from one: a stored day 0 reads as 1, while a
                // stored minute 5 stays 5.
                const bool days = normal.unlockDuration.timeType == ETimeType::Day;
                text->SetKey(days ? "day_n" : "minutes_n");
                text->SetFormatArguments(
                    {fmt::format("{0}", days ? normal.unlockDuration.value + 1 : normal.unlockDuration.value)});
            }
        if (engine::GameObject* o = row->Find("Normal"))
            if (auto* package = o->GetComponent<GiftPackage>()) package->Initialize(normal);
        if (engine::GameObject* o = row->Find("Premium"))
            if (auto* package = o->GetComponent<GiftPackage>()) {
                if (i < config->premiumRewards.size())
                    package->Initialize(config->premiumRewards[i]);
                else
                    o->SetActive(false);
            }
    }
}

// Collects both kinds in one pass and then appends the premium ones: three rows with two premium
// gifts give N0 N1 N2 P0 P1. Inactive premium objects are left out because they were never
// initialized with a gift.
std::vector<GiftPackage*> PopupGift::Packages() const {
    std::vector<GiftPackage*> normal, premium;
    for (const auto& ref : _rows)
        if (engine::GameObject* row = ref.Get()) {
            if (engine::GameObject* o = row->Find("Normal"))
                if (auto* p = o->GetComponent<GiftPackage>()) normal.push_back(p);
            if (engine::GameObject* o = row->Find("Premium"))
                if (auto* p = o->GetComponent<GiftPackage>(); p && o->activeSelf()) premium.push_back(p);
        }
    normal.insert(normal.end(), premium.begin(), premium.end());
    return normal;
}

std::vector<GiftPackage*> PopupGift::NormalPackages() const {
    std::vector<GiftPackage*> out;
    // Goes by the gift's own data and not by its place in the row, so a gift in the normal place
    // that needs premium is left out.
    for (GiftPackage* p : Packages())
        if (!p->giftData().needPremium) out.push_back(p);
    return out;
}

void PopupGift::Update(float) {
    if (_giftName.empty()) return;
    ManagerGift* gifts = ServiceLocator::GetService<ManagerGift>();
    // The rebuild comes first, so the rows already belong to the renewed calendar when the bar and
    // the text are set.
    if (gifts->generation() != _generation) Build();
    if (engine::UiImage* fill = progressFill.Get()) fill->SetFillAmount(gifts->GetProgress(_giftName));
    if (engine::UiText* text = textCycle.Get()) text->SetText(GiftCountdown(gifts->SecondsUntilNextCycle(_giftName)));
}
