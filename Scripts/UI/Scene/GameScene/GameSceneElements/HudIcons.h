#pragma once
// Which sprite a HUD icon shows for an item or a target. The resource table names the art of
// the shop and the popups; where that picture is not in the game yet, the battlefield's own
// item and unit icons stand in, so a counter never shows an empty frame.
#include <string>

#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"

class HudIcons {
public:
    HudIcons() = delete;

    // The table's sprite of `item` for `amount`, as a sprite name (the file's stem).
    static std::string TableSprite(const ResourceConfigs& configs, Items item, int32_t amount = 1);
    // The table's sprite when it exists, else the battlefield's icon of the item.
    static std::string ItemIcon(const ResourceConfigs& configs, Items item);
    // The icon of a target record's entity (its item form in the table, else the unit icon).
    static std::string TargetIcon(const ResourceConfigs& configs, GameEntityId entity);
    // `sprite` as the chosen side palette draws it: its "_cb" twin in the colour-blind palette
    // where the art has one (the player's own tank in a booster's picture), else `sprite`.
    static std::string PaletteIcon(const std::string& sprite, ESidePalette palette);
    // The battlefield icons that stand in: "item_shield_tank", "icon_tank_enemy1", ...
    static std::string FallbackItemIcon(Items item);
    static std::string FallbackEntityIcon(GameEntityId entity);
    // Whether the running renderer knows a sprite of that name.
    static bool SpriteExists(const std::string& name);
};
