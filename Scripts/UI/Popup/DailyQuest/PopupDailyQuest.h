#pragma once
// The daily quest popup: the time until the next set, one row per quest of the set, and a new
// set for a rewarded advert. The rows are rebuilt whenever the set changes (a new set at the
// end of its day, a reset) and refreshed each time the popup is shown.
#include <vector>

#include "UI/Popup/DailyQuest/QuestDetail.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiText.h"

class PopupDailyQuest : public PopupBase<PopupDailyQuest> {
public:
    engine::Ref<engine::GameObject> content;
    engine::TemplateRef rowTemplate;
    engine::Ref<MultiLanguage> textTime;
    engine::Ref<engine::UiButton> buttonReset, buttonTest, buttonClose;

    static void Describe(engine::TypeBuilder<PopupDailyQuest>& t);

    void Show(const std::string& animTriggerName = "Show", std::function<void()> showCallback = {},
              std::function<void()> hideCallback = {}) override;
    void Refresh();
    void OnButtonResetPressed();
    // The debug aid: one step of every quest.
    void OnButtonTestPressed();

    std::vector<QuestDetail*> Rows() const;

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _rows;
    uint64_t _generation = 0;
    smallpopups::ButtonWiring _buttons;
};
