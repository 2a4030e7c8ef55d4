/*
 * Draws one equipment piece into a cell and passes its button presses to a callback. Initialize
 * copies the piece and the callback, then redraws the parts that are set. The click listener is
 * registered once in Awake and OnPressed reads whatever the cell holds at that moment, so a cell
 * can be refilled without registering again.
 */
#include "UI/Popup/BagElements/BagItem.h"

#include <filesystem>

#include <fmt/format.h>

void BagItem::Describe(engine::TypeBuilder<BagItem>& t) {
    t.Field("resourceConfigs", &BagItem::resourceConfigs)
        .Field("background", &BagItem::background)
        .Field("icon", &BagItem::icon)
        .Field("textLevel", &BagItem::textLevel)
        .Field("equippedMarker", &BagItem::equippedMarker)
        .Field("button", &BagItem::button);
}

// Drops the folders and the last extension; an empty path gives an empty name.
std::string BagItem::SpriteName(const std::string& path) {
    return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

void BagItem::Awake() {
    if (engine::UiButton* b = button.Get()) _clickListener = b->OnClick().AddListener([this] { OnPressed(); });
}

// The listener captures `this`, so it must not outlive the cell.
void BagItem::OnDestroy() {
    if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(_clickListener);
}

void BagItem::Initialize(const EquipmentDetail& detail, BagItemCallback callback) {
    _cachedEquipmentDetail = detail;
    _callback = std::move(callback);
    const bool hasProperty = !detail.properties.empty();
    if (engine::UiImage* image = background.Get()) {
        image->SetSprite(SpriteName(resourceConfigs->GetSprite(detail.GetQuality(), true)));
        // A picture-only cell lets presses through to what it sits on (a hole of the tank).
        image->raycastTarget = static_cast<bool>(_callback);
    }
    // A piece without properties clears the icon left by the cell's previous piece, and
    // GetMainProperty is not called for it.
    if (engine::UiImage* image = icon.Get())
        image->SetSprite(hasProperty ? SpriteName(resourceConfigs->GetSprite(detail.GetMainProperty().property, true))
                                     : std::string());
    if (engine::UiText* text = textLevel.Get()) text->SetText(fmt::format("{0}", detail.level()));
    // A hole index of -1 means the piece is not fitted.
    if (engine::GameObject* marker = equippedMarker.Get()) marker->SetActive(detail.holeIndex != -1);
    if (engine::UiButton* b = button.Get()) b->interactable = static_cast<bool>(_callback);
    // A reused cell may still be shrunk by SelectedSize.
    NormalSize();
}

void BagItem::NormalSize() { gameObject()->SetLocalScale({1.f, 1.f}); }

void BagItem::SelectedSize() { gameObject()->SetLocalScale({kSelectedScale, kSelectedScale}); }

void BagItem::OnPressed() {
    if (!_callback) return;
    // The callback may refill this very cell; it gets its own copy of the piece.
    const EquipmentDetail piece = _cachedEquipmentDetail;
    // Copied too, because a refill assigns _callback, which would replace the function while it is
    // running.
    BagItemCallback callback = _callback;
    callback(piece, *this);
}
