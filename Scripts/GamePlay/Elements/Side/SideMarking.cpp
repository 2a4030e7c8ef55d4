/*
 * Dresses the parts of a unit by using the palette's number as an index into each part's list.
 * Awake, each enable and the palette event all end in Apply, and the palette is read afresh from
 * the profile each time, so none of them depends on what the others did before. A part whose
 * reference is unset is skipped.
 */
#include "GamePlay/Elements/Side/SideMarking.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"

namespace {

// The palette's entry, the first one for a palette past the end; null for an empty list.
template <class T>
const T* ForPalette(const std::vector<T>& entries, ESidePalette palette) {
    // Must come before the fallback below, since front() on an empty vector is undefined.
    if (entries.empty()) return nullptr;
    // With two entries, palette 1 takes the second and palette 2 falls back to the first. A
    // negative number would become a huge index in the unsigned cast and fall back too.
    const auto index = static_cast<size_t>(ToInt(palette));
    return index < entries.size() ? &entries[index] : &entries.front();
}

}  // namespace

void SideMarking::Describe(engine::TypeBuilder<SideMarking>& t) {
    t.Field("mark", &SideMarking::mark)
        .Field("markColors", &SideMarking::markColors)
        .Field("healthFill", &SideMarking::healthFill)
        .Field("healthColors", &SideMarking::healthColors)
        .Field("rig", &SideMarking::rig)
        .Field("rigSkins", &SideMarking::rigSkins)
        .Field("body", &SideMarking::body)
        .Field("bodySprites", &SideMarking::bodySprites)
        .Field("trail", &SideMarking::trail)
        .Field("trailColors", &SideMarking::trailColors)
        .Field("image", &SideMarking::image)
        .Field("imageSprites", &SideMarking::imageSprites);
}

ESidePalette SideMarking::CurrentPalette() {
    const auto* profile = ServiceLocator::TryGetService<ManagerUserData>();
    return profile ? profile->data.sidePalette : ESidePalette::Standard;
}

void SideMarking::Awake() {
    _managerEvents = ServiceLocator::TryGetService<ManagerEvents>();
    // Without an event bus the unit is still dressed here and on enable; it just does not follow a
    // change while it stays enabled.
    if (_managerEvents)
        _managerEvents->AddListener(gameObject(), EventId::SidePaletteChanged,
                                    EventAction::Bind(this, &SideMarking::ApplyCurrent));
    ApplyCurrent();
}

void SideMarking::OnEnable() { ApplyCurrent(); }

void SideMarking::OnDestroy() {
    // Null when Awake found no bus, so there is no listener to take off.
    if (!_managerEvents) return;
    // The bus may be gone already when the whole process shuts down.
    if (ServiceLocator::TryGetService<ManagerEvents>() == _managerEvents)
        _managerEvents->RemoveListener(EventId::SidePaletteChanged,
                                       EventAction::Bind(this, &SideMarking::ApplyCurrent));
    _managerEvents = nullptr;
}

void SideMarking::Apply(ESidePalette palette) {
    // Recorded even when no part is set, so Applied() tells the palette asked for, not what was
    // drawn.
    _applied = palette;
    if (engine::SpriteRenderer* renderer = mark.Get())
        if (const engine::Color* color = ForPalette(markColors, palette)) renderer->color = *color;
    if (engine::SpriteRenderer* renderer = healthFill.Get())
        if (const engine::Color* color = ForPalette(healthColors, palette)) renderer->color = *color;
    // An empty skin name is a real entry and is set like the others; only an empty list leaves the
    // rig alone. The comparison spares the player a SetSkin when a repeated Apply brings the skin
    // it already wears.
    if (engine::AnimationPlayer* player = rig.Get())
        if (const std::string* skin = ForPalette(rigSkins, palette); skin && player->Skin() != *skin)
            player->SetSkin(*skin);
    if (engine::SpriteRenderer* renderer = body.Get())
        if (const std::string* sprite = ForPalette(bodySprites, palette)) renderer->sprite = *sprite;
    if (engine::UiImage* picture = image.Get())
        if (const std::string* sprite = ForPalette(imageSprites, palette)) picture->SetSprite(*sprite);
    if (engine::TrailRenderer* renderer = trail.Get())
        if (const engine::Color* color = ForPalette(trailColors, palette)) {
            // The start keeps the entry's own alpha and only the end goes to zero: an alpha of 0.7
            // fades from 0.7 to 0 in the same hue.
            renderer->startColor = *color;
            renderer->endColor = {color->r, color->g, color->b, 0.f};
        }
}
