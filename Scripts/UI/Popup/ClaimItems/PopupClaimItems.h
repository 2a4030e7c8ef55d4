#pragma once
// The claim popup: shows what the player has just received, and for a rewarded advert can pay
// it all once more. It only shows: the caller credits the items first, then opens it.
//
//   // after crediting `refund` (merged per item as it is listed):
//   PopupClaimItems::GetInstance()->Show(refund, /*canX2Reward=*/true);
//   // with new equipment pieces first (shown as bag cells; pieces are never doubled):
//   PopupClaimItems::GetInstance()->Show(pieces, {}, /*canX2Reward=*/false);
//   // a title other than "YOUR ITEMS" and something to do once the player claims:
//   PopupClaimItems::GetInstance()->Show(items, false, {}, [] { ... }, "DAILY_GIFT");
//
// `titleText` is a text key. Items of one kind are merged into one view (in the order first
// seen); a second Show while the popup is open adds to its list. Each view appears 0.2 s after
// the one before it (real seconds, so also over a paused level); the frame grows by rows of five
// (250 units a row, at least one row).
//
// The claim button plays PutItemIntoBag and hides the popup, whose hide callback then runs; a
// hidden popup forgets its list. The doubling button (shown only when `canX2Reward`) asks for a
// rewarded advert (placement PopupClaimItems, label "double_reward", an advert token may pay
// for it); once granted, every listed item is credited once more (exactly once), a doubled view
// is added for each, UpdateCurrency is raised, a save is requested and the button goes away.
#include <functional>
#include <string>
#include <vector>

#include "Manager/Language/MultiLanguage.h"
#include "SubModule/DefineClasses.h"
#include "SubModule/ProfileRecords.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"

class PopupClaimItems : public PopupBase<PopupClaimItems> {
public:
    static constexpr int kItemsPerRow = 5;
    static constexpr float kRowHeight = 250.f;
    static constexpr float kFirstDelay = 0.2f;
    static constexpr float kDelayStep = 0.2f;
    static constexpr float kFirstDoubledDelay = 0.3f;
    static constexpr const char* kDefaultTitle = "YOUR ITEMS";

    engine::TemplateRef itemTemplate;
    engine::TemplateRef itemX2Template;
    engine::TemplateRef equipmentTemplate;
    // The grid the views go into, and the frame around it that grows with the rows.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::RectTransform> frame;
    // Grows with the frame (the frame's height plus what the panel has around it).
    engine::Ref<engine::RectTransform> panel;
    float panelExtraHeight = 560.f;
    engine::Ref<MultiLanguage> title;
    engine::Ref<engine::UiButton> buttonClaim;
    engine::Ref<engine::UiButton> buttonX2;
    engine::Ref<engine::GameObject> x2Reward;

    static void Describe(engine::TypeBuilder<PopupClaimItems>& t);

    using PopupBase::Show;
    void Show(const std::vector<ItemBalance>& itemBalances, bool canX2Reward, std::function<void()> showCallback = {},
              std::function<void()> hideCallback = {}, const std::string& titleText = kDefaultTitle);
    void Show(const std::vector<EquipmentDetail>& equipmentDetails, const std::vector<ItemBalance>& itemBalances,
              bool canX2Reward, std::function<void()> showCallback = {}, std::function<void()> hideCallback = {},
              const std::string& titleText = kDefaultTitle);

    void OnButtonClaimPressed();
    void OnButtonX2Pressed();
    void OnButtonClosePressed() override { OnButtonClaimPressed(); }

    // The frame's height for `views` views.
    static float FrameHeight(size_t views);

    const std::vector<ItemBalance>& itemBalances() const { return _itemBalances; }
    size_t viewCount() const { return _views.size(); }
    const std::vector<engine::Ref<engine::GameObject>>& views() const { return _views; }
    bool doubled() const { return _doubled; }
    bool canDouble() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    engine::GameObject* AddView(const engine::TemplateRef& view);
    void AddItemView(const engine::TemplateRef& view, const ItemBalance& item, float delay);
    void FitFrame();
    void Clear();
    void OnDoubleGranted();

    std::vector<ItemBalance> _itemBalances;
    std::vector<engine::Ref<engine::GameObject>> _views;
    float _delay = kFirstDelay;
    bool _doubled = false;
    // Counts the lists shown, so an advert granted after its list was claimed pays nothing.
    uint64_t _listGeneration = 0;
    smallpopups::ButtonWiring _buttons;
};
