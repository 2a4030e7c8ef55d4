#pragma once
// A pickup on the battlefield: currencies, power-ups, the mission item, lucky-spin tokens. The
// level places it (from the pool or a template); it waits kLifetime seconds and then vanishes,
// unless a tank takes it first. The tank's pickup module applies the effect and then calls
// Collect; a contact that no tank accepts (a tank still appearing) leaves the pickup alone.
//
// When a level is won every remaining pickup is sent flying into the player's tank
// (MoveToCharacter), where the contact takes it.
//
// Template fields: "item" (the Items number), "value" ([x, y]: x alone when y is 0, else a
// random amount from x up to y - 1), "showAudioClipId", "hideAudioClipId". The appear
// animation (an Animator on the pickup's object) sends the event "PlayAudio", which plays
// the show sound.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "GamePlay/Elements/Item/IITem.h"
#include "SubModule/DefineClasses.h"
#include "engine/Animation/AnimationEvents.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Tween.h"

// A pair of whole numbers, authored as [x, y].
struct IntPair {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const IntPair&) const = default;
};

template <>
struct engine::FieldTraits<IntPair> {
    static bool Read(const nlohmann::json& j, IntPair& out, engine::BindContext& ctx, const std::string& path);
};

class ItemBase : public engine::Component, public IITem, public engine::AnimationEventReceiver {
public:
    // Seconds a pickup waits on the battlefield.
    static constexpr float kLifetime = 15.f;
    // World units per second of the flight into the tank at the end of a level.
    static constexpr float kFlySpeed = 10.f;

    // --- authored
    Items item = Items::Gold;
    IntPair value;
    // Played by the appear animation.
    AudioClipId showAudioClipId = AudioClipId::NotSet;
    // Played when the pickup is taken.
    AudioClipId hideAudioClipId = AudioClipId::NotSet;

    static void Describe(engine::TypeBuilder<ItemBase>& t);

    Items GetItem() const override { return item; }
    // 0 when x is 0; x when y is 0; otherwise a draw from x up to y - 1.
    int32_t GetValue() override;
    // Hide sound, daily quest count, deactivation.
    void Collect() override;
    // Daily quest progress: Gold counts for CollectGold, BlueGem for CollectBlueGem, once per
    // pickup whatever its amount; other items count for nothing.
    void Track();
    // Restarts the lifetime and, after `delay` seconds, flies the pickup into `charTrans`,
    // following it while it moves, in (distance now) / kFlySpeed seconds.
    void MoveToCharacter(engine::GameObject* charTrans, float delay);
    // Plays the show sound unless it is NotSet; `id` is not used (the animation's argument).
    void PlayAudio(int32_t id);

    // Seconds left before the pickup vanishes.
    float RemainingLifetime() const { return _delay; }
    // The flight into the tank, while it runs.
    const engine::SequenceHandle& FlySequence() const { return _seq; }

    void OnAnimationEvent(const std::string& name) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;

private:
    void PlayOnce(AudioClipId id);

    float _delay = kLifetime;
    engine::SequenceHandle _seq;
};
