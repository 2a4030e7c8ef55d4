/*
 * Keeps one row per daily quest in step with ManagerDailyQuest and shows the time left. Refresh
 * draws the rows and records the manager's generation; Update compares that number with the
 * current one and refreshes when they differ. Rows belong to positions and not to quests, so a
 * refresh refills them in place and creates or destroys only the difference in count.
 */
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

void PopupDailyQuest::Describe(engine::TypeBuilder<PopupDailyQuest>& t) {
    DescribePopupBase(t);
    t.Field("content", &PopupDailyQuest::content)
        .Field("rowTemplate", &PopupDailyQuest::rowTemplate)
        .Field("textTime", &PopupDailyQuest::textTime)
        .Field("buttonReset", &PopupDailyQuest::buttonReset)
        .Field("buttonTest", &PopupDailyQuest::buttonTest)
        .Field("buttonClose", &PopupDailyQuest::buttonClose);
}

void PopupDailyQuest::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonReset, [this] { OnButtonResetPressed(); });
    _buttons.Wire(buttonTest, [this] { OnButtonTestPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

// The wired handlers capture `this`, so they go before the base class tears down.
void PopupDailyQuest::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupDailyQuest::Show(const std::string& animTriggerName, std::function<void()> showCallback,
                           std::function<void()> hideCallback) {
    PopupBase::Show(animTriggerName, std::move(showCallback), std::move(hideCallback));
    // The test button follows the profile's debug flag, read again at each Show.
    if (engine::UiButton* test = buttonTest.Get())
        test->gameObject()->SetActive(ServiceLocator::GetService<ManagerUserData>()->data._debug);
    Refresh();
}

void PopupDailyQuest::Refresh() {
    ManagerDailyQuest* quests = ServiceLocator::GetService<ManagerDailyQuest>();
    // Recorded before the early returns, so when the template or content is missing Update does
    // not retry, and log the error, again and again for the same generation.
    _generation = quests->generation();
    const auto& list = quests->GetDailyQuests();
    engine::GameObject* parent = content.Get();
    if (!parent || !rowTemplate) {
        engine::Log::Error("PopupDailyQuest: the row template or the content is missing");
        return;
    }
    // Surplus rows go from the end: five rows for three quests lose the last two. After this loop
    // and the next, _rows has exactly one entry per quest, which the indexing below relies on.
    while (_rows.size() > list.size()) {
        if (engine::GameObject* o = _rows.back().Get()) engine::Engine::Get().world().Destroy(o);
        _rows.pop_back();
    }
    while (_rows.size() < list.size()) {
        engine::GameObject* row = engine::Engine::Get().templates().Instantiate(*rowTemplate.target, parent);
        // Going on would repeat this loop without end, as the row count would not grow.
        if (!row) return;
        _rows.emplace_back(row);
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (engine::GameObject* row = _rows[i].Get())
            if (auto* detail = row->GetComponent<QuestDetail>()) detail->Initialize(list[i], i);
}

// In quest order; a row that is gone or has no QuestDetail is left out, so an index here can
// differ from the quest's index.
std::vector<QuestDetail*> PopupDailyQuest::Rows() const {
    std::vector<QuestDetail*> out;
    for (const auto& ref : _rows)
        if (engine::GameObject* row = ref.Get())
            if (auto* detail = row->GetComponent<QuestDetail>()) out.push_back(detail);
    return out;
}

void PopupDailyQuest::Update(float) {
    ManagerDailyQuest* quests = ServiceLocator::GetService<ManagerDailyQuest>();
    if (MultiLanguage* text = textTime.Get())
        text->SetFormatArguments({ServiceUtils::SecondToTime(static_cast<int32_t>(quests->timeLeft()))});
    // Catches a list replaced while the popup is open, whatever caused the change.
    if (quests->generation() != _generation) Refresh();
}

void PopupDailyQuest::OnButtonResetPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    // The reset happens only in the advert's callback. The popup is held by a Ref because it may
    // be gone by then, in which case the quests are not reset either.
    ServiceLocator::GetService<ManagerAdMulti>()->ShowRewardedAd(
        [self = engine::Ref<PopupDailyQuest>(this)] {
            PopupDailyQuest* popup = self.Get();
            if (!popup) return;
            ServiceLocator::GetService<ManagerDailyQuest>()->ResetDailyQuest();
            // Refilled at once without waiting for Update, so the replayed "Show" animation
            // already starts with the new quests.
            popup->Refresh();
            if (engine::Animator* animator = popup->baseAnimator.Get()) animator->SetTrigger("Show");
        },
        UiName::PopupDailyQuest, "reset_daily_quest", true);
}

void PopupDailyQuest::OnButtonTestPressed() {
    ManagerDailyQuest* quests = ServiceLocator::GetService<ManagerDailyQuest>();
    // Loops over a copy, so it does not depend on the manager's list staying unchanged while Track
    // runs. The rows are then redrawn directly, whether or not the generation moved.
    for (const Quest& q : std::vector<Quest>(quests->GetDailyQuests())) quests->Track(q.quest);
    Refresh();
}
