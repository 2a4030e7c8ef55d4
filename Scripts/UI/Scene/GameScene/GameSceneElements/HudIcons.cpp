/*
 * Turns an item or a battlefield entity into a sprite name by trying candidates in a fixed order
 * and testing them with SpriteExists. ItemIcon goes from the resource table's picture to an
 * "item_" name and then to the matching unit's icon; TargetIcon maps the entity to its item first
 * and ends at the unit icon. The last resort is returned without a successful test, so callers can
 * receive a name the renderer does not know. The class keeps no state.
 */
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"

#include <cctype>
#include <filesystem>

#include "Manager/ServiceUtils.h"
#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"

namespace {

// "TankEnemy1Big" -> "tank_enemy1_big"
std::string Snake(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Each capital gets its own underscore, so a run is split letter by letter: "AB" gives
        // "a_b". The cast matters because isupper and tolower are undefined for negative char
        // values.
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (i > 0) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string HudIcons::TableSprite(const ResourceConfigs& configs, Items item, int32_t amount) {
    const std::string path = configs.GetSprite(item, amount);
    // The stem drops folders and the extension, so "ui/shop/gold.png" becomes "gold".
    return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

bool HudIcons::SpriteExists(const std::string& name) {
    // Without an engine there is no renderer to ask, so each name counts as absent and the callers
    // fall through to their last candidate.
    if (name.empty() || !engine::Engine::Exists()) return false;
    return engine::Engine::Get().renderer().FindSprite(name) != nullptr;
}

std::string HudIcons::FallbackItemIcon(Items item) {
    std::string name = Snake(ToName(item));
    // The boosters' battlefield pictures drop the "item" word only once.
    if (name.rfind("item_", 0) == 0) return name;
    return "item_" + name;
}

std::string HudIcons::FallbackEntityIcon(GameEntityId entity) {
    switch (entity) {
        case GameEntityId::TankEnemySupportUnit:
            return "icon_tank_enemy_support";
        case GameEntityId::CollectItem:
            return "item_collect_item";
        default:
            return "icon_" + Snake(ToName(entity));
    }
}

std::string HudIcons::PaletteIcon(const std::string& sprite, ESidePalette palette) {
    if (palette != ESidePalette::ColourBlind) return sprite;
    std::string twin = sprite + "_cb";
    // A missing twin is normal: the plain sprite is then used in both palettes.
    return SpriteExists(twin) ? twin : sprite;
}

std::string HudIcons::ItemIcon(const ResourceConfigs& configs, Items item) {
    std::string sprite = TableSprite(configs, item);
    if (SpriteExists(sprite)) return sprite;
    std::string fallback = FallbackItemIcon(item);
    if (SpriteExists(fallback)) return fallback;
    // Destroyed tanks are counted as items (the win popup's rows): their picture is the unit's.
    const GameEntityId entity = ServiceUtils::ItemToEntity(item);
    if (entity != GameEntityId::NotSet) {
        std::string unit = FallbackEntityIcon(entity);
        if (SpriteExists(unit)) return unit;
    }
    // Nothing matched, so the item name is returned rather than an empty string.
    return fallback;
}

std::string HudIcons::TargetIcon(const ResourceConfigs& configs, GameEntityId entity) {
    try {
        // The mapping and the table lookup both sit inside the try, so an exception from either
        // leads to the unit icon.
        std::string sprite = TableSprite(configs, ServiceUtils::EntityToItem(entity));
        if (SpriteExists(sprite)) return sprite;
    } catch (const std::exception&) {
        // An entity without an item form still has its unit icon.
    }
    return FallbackEntityIcon(entity);
}
