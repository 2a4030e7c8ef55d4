#pragma once
// The gift calendar popup: the daily or the online calendar, one line per gift with its day (or
// minute), its normal package and its premium package, and a bar of how far the calendar has
// unlocked. The packages claim through ManagerGift; the popup rebuilds itself when the service
// renews the calendar (a new cycle on coming back to the game).
#include <string>
#include <vector>

#include "Manager/Language/MultiLanguage.h"
#include "SubModule/ProfileRecords.h"
#include "UI/Popup/Gift/GiftPackage.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"

class PopupGift : public PopupBase<PopupGift> {
public:
    engine::Ref<MultiLanguage> title;
    engine::Ref<engine::GameObject> content;
    engine::TemplateRef rowTemplate;
    engine::Ref<engine::UiImage> progressFill;
    engine::Ref<engine::UiText> textCycle;
    engine::Ref<engine::UiButton> buttonClose;
    // The decorations of the two calendars (GiftHighlightContent).
    engine::Ref<engine::GameObject> dailyDecoration, onlineDecoration;

    static void Describe(engine::TypeBuilder<PopupGift>& t);

    // Shows the calendar of that name ("gift_daily" or "gift_online").
    void Show(const std::string& giftName, const std::string& animTriggerName = "Show",
              std::function<void()> showCallback = {}, std::function<void()> hideCallback = {});
    using PopupBase::Show;

    const std::string& giftName() const { return _giftName; }
    // The packages shown, normal row first, then the premium row.
    std::vector<GiftPackage*> Packages() const;
    std::vector<GiftPackage*> NormalPackages() const;

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void Build();
    void Clear();

    std::string _giftName;
    std::vector<engine::Ref<engine::GameObject>> _rows;
    uint64_t _generation = 0;
    smallpopups::ButtonWiring _buttons;
};
