/*
 * Picks one or two sprite names for an item or an equipment property and puts them on a pair of
 * images. The static Choose overloads work from the tables and their arguments without touching
 * the component, and the Initialize overloads hand the result to Apply, which records and shows
 * it. An empty second name means there is no small picture, and its image is then hidden.
 */
#include "UI/CommonElements/SmartIconCurrency.h"

#include <filesystem>

#include "Manager/ServiceUtils.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"
#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/RectTransform.h"

namespace {

// Sprites go by bare name, so folder and extension are dropped: "icons/gem.png" becomes "gem".
std::string Stem(const std::string& path) {
    return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

// Relies on the piece items standing together in the enum: whatever value lies between these two
// bounds is taken for a piece.
bool IsSpecificPiece(Items item) {
    const auto n = static_cast<int32_t>(item);
    return n >= static_cast<int32_t>(Items::PieceEquipmentDamageIncrease) &&
           n <= static_cast<int32_t>(Items::PieceEquipmentReducedDamageByPercent);
}

// The frame of the lowest hole level the table has: level 0 when authored, else the first row.
std::string HoleSprite(const ResourceConfigs& configs, int32_t level, bool piece) {
    std::string sprite = configs.GetSprite(level, piece);
    // The fallback serves any level whose lookup comes back empty, not just 0. With no rows at all
    // the name stays empty.
    if (sprite.empty() && !configs.listImageEquipmentHole.empty()) {
        const ImageEquipmentHole& first = configs.listImageEquipmentHole.front();
        sprite = piece ? first.pieceSprite : first.sprite;
    }
    return Stem(sprite);
}

}  // namespace

SmartIconCurrency::Pictures SmartIconCurrency::Choose(const ResourceConfigs& configs, const ItemBalance& itemBalance,
                                                      bool simple) {
    const Items item = itemBalance.item;
    if (IsSpecificPiece(item))
        return {HoleSprite(configs, 0, true),
                Stem(configs.GetSprite(ServiceUtils::ItemToEquipmentProperty(item), true))};
    // Both spins carry the same small picture; only the frame, whole or piece, tells them apart.
    if (item == Items::SpinEquipment || item == Items::SpinPieceOfEquipment)
        return {HoleSprite(configs, 0, item == Items::SpinPieceOfEquipment), Stem(configs.GetSprite(Items::Spin, 1))};
    const int32_t amount = simple ? 1 : itemBalance.balance;
    std::string main = HudIcons::TableSprite(configs, item, amount);
    // An amount beyond every row of the item still shows the item.
    if (main.empty()) main = HudIcons::TableSprite(configs, item, 1);
    // The order matters: the picture for the amount, then the one for a single unit, and the
    // general icon only when the table has neither.
    if (main.empty()) main = HudIcons::FallbackItemIcon(item);
    return {main, {}};
}

SmartIconCurrency::Pictures SmartIconCurrency::Choose(const ResourceConfigs& configs, EEquipmentProperty property,
                                                      int32_t quality) {
    return {HoleSprite(configs, quality, false), Stem(configs.GetSprite(property, true))};
}

void SmartIconCurrency::Initialize(const ItemBalance& itemBalance) {
    // The config reference has to be set by now, since it is dereferenced without a test.
    Apply(Choose(*resourceConfigs, itemBalance, simple));
}

void SmartIconCurrency::Initialize(EEquipmentProperty property, int32_t quality) {
    Apply(Choose(*resourceConfigs, property, quality));
}

void SmartIconCurrency::Apply(const Pictures& pictures) {
    // Recorded before the images are touched, so shown() reports the choice even when no image is
    // assigned.
    _shown = pictures;
    if (engine::UiImage* main = icon.Get()) ServiceUtils::ChangeSprite(main, pictures.main);
    engine::UiImage* sub = subIcon.Get();
    if (!sub) return;
    if (pictures.sub.empty()) {
        sub->gameObject()->SetActive(false);
        return;
    }
    // An earlier call may have hidden this image, as happens when the same icon goes from a plain
    // item to a piece.
    sub->gameObject()->SetActive(true);
    sub->SetSprite(pictures.sub);
    // Without an engine there is no sprite to measure, so the name is set and the size left alone.
    // Otherwise 0.5 world units at 100 pixels per unit gives a side of 50.
    if (!engine::Engine::Exists()) return;
    // The small picture is drawn at its own size.
    if (const engine::Sprite* s = engine::Engine::Get().renderer().FindSprite(pictures.sub))
        if (engine::RectTransform* rect = sub->rectTransform())
            rect->SetSize({s->worldSize.x * s->pixelsPerUnit, s->worldSize.y * s->pixelsPerUnit});
}
