#pragma once
// What tells a unit's side at a glance, also without colour: a shape mark (the player's corner
// brackets, the allies' chevrons, the ring around a friendly shell) and the colours of the
// side, which follow the palette the player chose in the settings and change the moment the
// choice does.
//
//   { "type": "SideMarking", "fields": {
//       "mark": "Mark", "markColors": ["#f2c230", "#5fb4ff"],
//       "healthFill": "HealthBar/Fill", "healthColors": ["#5ad25a", "#4aa3ff"],
//       "rig": "Rig", "rigSkins": ["", "colourblind"],
//       "body": "Sprite", "bodySprites": ["bullet_player_1", "bullet_player_1_cb"],
//       "trail": "", "trailColors": ["#ffe27ab0", "#8ccfffb0"],
//       "image": "", "imageSprites": ["hud_life", "hud_life_cb"] } }
//
// Every list holds one entry per palette, in the order of ESidePalette's numbers (Standard,
// ColourBlind); a palette past the end of a list takes its first entry, and an empty list
// leaves that part as authored. The mark is shown in every palette. A trail's colour fades
// from the given one to the same colour fully transparent. Enemies carry no marking: the
// mark's absence is their mark. `image` dresses a screen picture of the side (the top bar's
// lives) the way `body` dresses a sprite on the field.
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Animation/TrailRenderer.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"

class ManagerEvents;

class SideMarking : public engine::Component {
public:
    // --- authored
    engine::Ref<engine::SpriteRenderer> mark;
    std::vector<engine::Color> markColors;
    engine::Ref<engine::SpriteRenderer> healthFill;
    std::vector<engine::Color> healthColors;
    engine::Ref<engine::AnimationPlayer> rig;
    std::vector<std::string> rigSkins;
    engine::Ref<engine::SpriteRenderer> body;
    std::vector<std::string> bodySprites;
    engine::Ref<engine::TrailRenderer> trail;
    std::vector<engine::Color> trailColors;
    engine::Ref<engine::UiImage> image;
    std::vector<std::string> imageSprites;

    static void Describe(engine::TypeBuilder<SideMarking>& t);

    // The palette of the profile, or the standard one when there is no profile.
    static ESidePalette CurrentPalette();
    // Dresses the unit in `palette`'s colours.
    void Apply(ESidePalette palette);
    // The palette last applied.
    ESidePalette Applied() const { return _applied; }

protected:
    void Awake() override;
    // A pooled shell comes back in whatever palette is chosen by now.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ApplyCurrent() { Apply(CurrentPalette()); }

    ManagerEvents* _managerEvents = nullptr;
    ESidePalette _applied = ESidePalette::Standard;
};
