/*
 * Draws one quest row and acts on its button. Initialize fills the widgets from the quest it is
 * given and keeps a copy with the index. A press does not trust that copy: it looks the quest up
 * again in the manager by the index, then opens the start popup, claims the reward or does
 * nothing. After a claim attempt the row is drawn again from the manager's list.
 */
#include "UI/Popup/DailyQuest/QuestDetail.h"

#include <algorithm>

#include <fmt/format.h>

#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/Start/PopupStart.h"

void QuestDetail::Describe(engine::TypeBuilder<QuestDetail>& t) {
    t.Field("textTitle", &QuestDetail::textTitle)
        .Field("textProgress", &QuestDetail::textProgress)
        .Field("progressFill", &QuestDetail::progressFill)
        .Field("questIcon", &QuestDetail::questIcon)
        .Field("rewardIcon", &QuestDetail::rewardIcon)
        .Field("rewardText", &QuestDetail::rewardText)
        .Field("button", &QuestDetail::button)
        .Field("buttonImage", &QuestDetail::buttonImage)
        .Field("buttonLabel", &QuestDetail::buttonLabel)
        .Field("x2Badge", &QuestDetail::x2Badge)
        .Field("yellow", &QuestDetail::yellow)
        .Field("gray", &QuestDetail::gray)
        .Field("green", &QuestDetail::green);
}

void QuestDetail::Awake() {
    _buttons.Wire(button, [this] { OnButtonPressed(); });
}

void QuestDetail::OnDestroy() { _buttons.UnwireAll(); }

std::string QuestDetail::TitleKey(QuestEnum quest) {
    switch (quest) {
        case QuestEnum::CollectStars:
            return "quest_collect_stars";
        case QuestEnum::Win:
            return "quest_win";
        case QuestEnum::DestroyEnemy:
            return "quest_destroy_enemy";
        case QuestEnum::DestroyBoss:
            return "quest_destroy_boss";
        case QuestEnum::ProtectHome:
            return "quest_protect_home";
        case QuestEnum::CoverAlly:
            return "quest_cover_ally";
        case QuestEnum::CollectGold:
            return "quest_collect_gold";
        case QuestEnum::CollectBlueGem:
            return "quest_collect_diamond";
        default:
            return "";
    }
}

void QuestDetail::Initialize(const Quest& quest, size_t index) {
    _cached = quest;
    _index = index;
    if (MultiLanguage* t = textTitle.Get()) t->SetKey(TitleKey(quest.quest));
    if (engine::UiText* t = textProgress.Get())
        t->SetText(fmt::format("{0}/{1}", quest.curAmount, quest.requestAmount));
    // The bar is held to 0..1 while the text above is not: 3 of 10 fills 0.3, and 12 of 10 reads
    // "12/10" with a full bar. A target of 0 counts as full, which also avoids dividing by zero.
    if (engine::UiImage* bar = progressFill.Get())
        bar->SetFillAmount(
            quest.requestAmount > 0
                ? std::clamp(static_cast<float>(quest.curAmount) / static_cast<float>(quest.requestAmount), 0.f, 1.f)
                : 1.f);
    if (engine::UiImage* icon = questIcon.Get()) icon->SetSprite(quest.questIcon);
    if (engine::UiImage* icon = rewardIcon.Get())
        icon->SetSprite(smallpopups::ItemIcon(quest.reward.item, quest.reward.balance));
    if (engine::UiText* t = rewardText.Get()) t->SetText("x" + ServiceUtils::ToString(quest.reward.balance, true));
    if (engine::GameObject* badge = x2Badge.Get()) badge->SetActive(quest.canClaimX2 && !quest.claimed);

    // Claimed is tested before completed, because a paid quest can still count as completed and
    // must not look claimable. The label below follows the same order.
    const char* picture = quest.claimed ? gray.c_str() : quest.completed() ? green.c_str() : yellow.c_str();
    if (engine::UiImage* image = buttonImage.Get()) image->SetSprite(picture);
    if (MultiLanguage* label = buttonLabel.Get())
        label->SetKey(quest.claimed ? "Claimed" : quest.completed() ? "Claim" : "play");
    if (engine::UiButton* b = button.Get()) b->SetInteractable(!quest.claimed);
}

void QuestDetail::OnButtonPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    ManagerDailyQuest* quests = ServiceLocator::GetService<ManagerDailyQuest>();
    auto& list = quests->GetDailyQuests();
    // The set can have changed since the row was drawn, so the index is checked against the list
    // as it is now.
    if (_index >= list.size()) return;
    const Quest& quest = list[_index];
    if (quest.claimed) return;
    if (!quest.completed()) {
        if (smallpopups::CanShowPopups()) PopupStart::GetInstance()->Show("Show");
        return;
    }
    // Read before the claim, since `quest` refers to the manager's own entry and Claim may change
    // it.
    const bool x2 = quest.canClaimX2;
    // An empty result means nothing was paid, so no claim popup appears.
    if (std::optional<ItemBalance> reward = quests->Claim(_index)) {
        if (smallpopups::CanShowPopups()) PopupClaimItems::GetInstance()->Show(std::vector<ItemBalance>{*reward}, x2);
    }
    // Runs whether or not the claim paid, so the button shows the state the manager holds now.
    Initialize(list[_index], _index);
}
