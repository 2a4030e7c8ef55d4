/*
 * Lists received items and equipment as views in a container, and can pay the listed items again
 * after a rewarded advert. Show merges amounts into _itemBalances, adds the views and fits the
 * frame; the doubling later pays from that same list. Disabling the popup clears everything and
 * advances _listGeneration, which the advert's callback compares with the value it captured to
 * tell whether its list is still the one on show.
 */
#include "UI/Popup/ClaimItems/PopupClaimItems.h"

#include <algorithm>
#include <cmath>

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/ClaimItems/UIClaimBagItemDetail.h"
#include "UI/Popup/ClaimItems/UIItemDetails.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

void PopupClaimItems::Describe(engine::TypeBuilder<PopupClaimItems>& t) {
    DescribePopupBase(t);
    t.Field("itemTemplate", &PopupClaimItems::itemTemplate)
        .Field("itemX2Template", &PopupClaimItems::itemX2Template)
        .Field("equipmentTemplate", &PopupClaimItems::equipmentTemplate)
        .Field("container", &PopupClaimItems::container)
        .Field("frame", &PopupClaimItems::frame)
        .Field("panel", &PopupClaimItems::panel)
        .Field("panelExtraHeight", &PopupClaimItems::panelExtraHeight)
        .Field("title", &PopupClaimItems::title)
        .Field("buttonClaim", &PopupClaimItems::buttonClaim)
        .Field("buttonX2", &PopupClaimItems::buttonX2)
        .Field("x2Reward", &PopupClaimItems::x2Reward);
}

void PopupClaimItems::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClaim, [this] { OnButtonClaimPressed(); });
    _buttons.Wire(buttonX2, [this] { OnButtonX2Pressed(); });
}

// The wired handlers capture `this`, so they are removed before the base class tears down.
void PopupClaimItems::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

// Clearing here and not in Show is what lets a second Show on an open popup append to the list.
void PopupClaimItems::OnDisable() {
    PopupBase::OnDisable();
    Clear();
}

// Integer division rounding up: 5 views give 9 / 5 = 1 row (250), 6 give 10 / 5 = 2 rows (500). No
// views give 0 rows, which the max raises to one.
float PopupClaimItems::FrameHeight(size_t views) {
    const auto rows = static_cast<float>((views + kItemsPerRow - 1) / kItemsPerRow);
    return std::max(rows * kRowHeight, kRowHeight);
}

// The button object's own active flag, set by the latest Show, serves as the record of whether
// doubling was offered.
bool PopupClaimItems::canDouble() const {
    const engine::GameObject* button = x2Reward.Get();
    return button && button->activeSelf() && !_doubled;
}

void PopupClaimItems::Show(const std::vector<ItemBalance>& itemBalances, bool canX2Reward,
                           std::function<void()> showCallback, std::function<void()> hideCallback,
                           const std::string& titleText) {
    Show(std::vector<EquipmentDetail>{}, itemBalances, canX2Reward, std::move(showCallback), std::move(hideCallback),
         titleText);
}

void PopupClaimItems::Show(const std::vector<EquipmentDetail>& equipmentDetails,
                           const std::vector<ItemBalance>& itemBalances, bool canX2Reward,
                           std::function<void()> showCallback, std::function<void()> hideCallback,
                           const std::string& titleText) {
    // Active first: a hidden popup has just forgotten its old list, an open one adds to it.
    PopupBase::Show("Show", std::move(showCallback), std::move(hideCallback));
    smallpopups::PlayAudio(AudioClipId::PopupItemShow);
    if (MultiLanguage* label = title.Get()) label->SetKey(titleText.empty() ? kDefaultTitle : titleText);
    // Once a list has been doubled the button stays off, even if a later Show on the open popup
    // offers doubling again.
    if (engine::GameObject* button = x2Reward.Get()) button->SetActive(canX2Reward && !_doubled);

    // Pieces get a view but no entry in _itemBalances, which is why doubling passes them over.
    for (const EquipmentDetail& piece : equipmentDetails) {
        engine::GameObject* view = AddView(equipmentTemplate);
        if (auto* cell = view ? view->GetComponent<UIClaimBagItemDetail>() : nullptr) cell->Initialize(piece);
    }
    // Amounts of zero are left out here, so they get no view.
    MultipleItemBalance merged;
    for (const ItemBalance& item : itemBalances)
        if (item.balance != 0) merged.Add(item);
    for (const ItemBalance& item : merged.data) {
        auto listed = std::find_if(_itemBalances.begin(), _itemBalances.end(),
                                   [&](const ItemBalance& entry) { return entry.item == item.item; });
        // With 10 listed and 5 more arriving, the entry becomes 15 and its view is redrawn as
        // "x15".
        if (listed != _itemBalances.end()) {
            // Shown again as one view with the new total.
            listed->balance += item.balance;
            // Equipment views have no UIItemDetails of their own to match and are skipped. Doubled
            // views are added after the plain ones, so stopping at the first match updates the
            // plain view and leaves the doubled one as it is.
            for (auto& ref : _views)
                if (engine::GameObject* view = ref.Get())
                    if (auto* detail = view->GetComponent<UIItemDetails>();
                        detail && detail->itemBalance().item == item.item) {
                        // A delay of 0 shows the new total at once, without the item sound.
                        detail->Initialize(*listed, 0.f);
                        break;
                    }
            continue;
        }
        _itemBalances.push_back(item);
        // The delay runs on across calls until Clear: new items appear at 0.2, 0.4, 0.6 s, and an
        // item merged into an existing view takes no step.
        AddItemView(itemTemplate, item, _delay);
        _delay += kDelayStep;
    }
    FitFrame();
}

// Every view created is recorded in _views, which FitFrame counts for the rows and Clear uses to
// destroy them. Returns nullptr when nothing could be created.
engine::GameObject* PopupClaimItems::AddView(const engine::TemplateRef& view) {
    engine::GameObject* parent = container.Get();
    if (!view || !parent) {
        engine::Log::Error("PopupClaimItems: a view template or the container is missing");
        return nullptr;
    }
    engine::GameObject* object = engine::Engine::Get().templates().Instantiate(*view.target, parent);
    if (object) _views.emplace_back(object);
    return object;
}

void PopupClaimItems::AddItemView(const engine::TemplateRef& view, const ItemBalance& item, float delay) {
    engine::GameObject* object = AddView(view);
    auto* detail = object ? object->GetComponent<UIItemDetails>() : nullptr;
    if (!detail) {
        if (object) engine::Log::Error("PopupClaimItems: the view template {0} has no UIItemDetails", view.name);
        return;
    }
    detail->Initialize(item, delay);
}

// Widths are kept. Six views give a frame of 500 and, with the default extra height, a panel of
// 1060.
void PopupClaimItems::FitFrame() {
    const float height = FrameHeight(_views.size());
    if (engine::RectTransform* rect = frame.Get()) rect->SetSize({rect->rectSize().x, height});
    if (engine::RectTransform* rect = panel.Get()) rect->SetSize({rect->rectSize().x, height + panelExtraHeight});
}

void PopupClaimItems::Clear() {
    for (auto& ref : _views)
        if (engine::GameObject* view = ref.Get()) engine::Engine::Get().world().Destroy(view);
    _views.clear();
    _itemBalances.clear();
    _delay = kFirstDelay;
    _doubled = false;
    // Makes any advert callback still pending for the old list stale.
    ++_listGeneration;
}

void PopupClaimItems::OnButtonClaimPressed() {
    smallpopups::PlayAudio(AudioClipId::PutItemIntoBag);
    Hide("Hide");
}

void PopupClaimItems::OnButtonX2Pressed() {
    // A list of equipment alone has nothing to pay, so no advert is asked for.
    if (!canDouble() || _itemBalances.empty()) return;
    smallpopups::PlayAudio(AudioClipId::Button);
    ManagerAdMulti* ads = ServiceLocator::TryGetService<ManagerAdMulti>();
    if (!ads) {
        engine::Log::Warning("PopupClaimItems: no advert service, the reward cannot be doubled");
        return;
    }
    engine::Ref<PopupClaimItems> self(this);
    // The grant arrives through a callback, by which time the list may have changed. If it was
    // captured at 3 and the popup was hidden since, the counter is 4 and nothing is paid.
    const uint64_t generation = _listGeneration;
    ads->ShowRewardedAd(
        [self, generation] {
            PopupClaimItems* popup = self.Get();
            if (popup && popup->_listGeneration == generation) popup->OnDoubleGranted();
        },
        UiName::PopupClaimItems, "double_reward", true);
}

void PopupClaimItems::OnDoubleGranted() {
    // Two presses before the first grant can lead to two grants; the second one stops here.
    if (_doubled) return;
    _doubled = true;
    ManagerUserData* profile = ServiceLocator::GetService<ManagerUserData>();
    // The doubled views start their own sequence at 0.3, 0.5, 0.7 s, each late enough to play the
    // item sound.
    float delay = kFirstDoubledDelay;
    // AddItemView grows _views and not _itemBalances, so the loop's iterators stay valid. The
    // amounts are the merged totals.
    for (const ItemBalance& item : _itemBalances) {
        AddItemView(itemX2Template, item, delay);
        delay += kDelayStep;
        profile->SetBalance(item.item, item.balance);
    }
    FitFrame();
    // Raised after the loop, so listeners find every item already paid.
    smallpopups::DispatchUpdateCurrency();
    profile->RequestSave();
    if (engine::GameObject* button = x2Reward.Get()) button->SetActive(false);
}
