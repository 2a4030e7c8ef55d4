#pragma once
// One quest of the daily quest popup: its title, progress "current/target" with a bar, its icon,
// its reward, and one button: "PLAY" (opens the level start popup) while it is open, "Claim"
// once complete, "Claimed" (disabled) once paid.
#include <cstdint>
#include <string>

#include "Configs/DailyQuestConfig.h"
#include "Manager/Language/MultiLanguage.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class QuestDetail : public engine::Component {
public:
    engine::Ref<MultiLanguage> textTitle;
    engine::Ref<engine::UiText> textProgress;
    engine::Ref<engine::UiImage> progressFill;
    engine::Ref<engine::UiImage> questIcon;
    engine::Ref<engine::UiImage> rewardIcon;
    engine::Ref<engine::UiText> rewardText;
    engine::Ref<engine::UiButton> button;
    engine::Ref<engine::UiImage> buttonImage;
    engine::Ref<MultiLanguage> buttonLabel;
    engine::Ref<engine::GameObject> x2Badge;
    // The button pictures.
    std::string yellow = "widget_button_gold";
    std::string gray = "widget_button_navy";
    std::string green = "widget_button_green";

    static void Describe(engine::TypeBuilder<QuestDetail>& t);

    // Shows the quest at `index` of the current set.
    void Initialize(const Quest& quest, size_t index);
    void OnButtonPressed();
    static std::string TitleKey(QuestEnum quest);

    const Quest& cached() const { return _cached; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Quest _cached;
    size_t _index = 0;
    smallpopups::ButtonWiring _buttons;
};
