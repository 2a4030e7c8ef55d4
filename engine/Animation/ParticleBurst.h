#pragma once
// A one-off burst of particles (explosions, pickups): `count` particles fly out from the
// object at once, each with a random direction within `spread` degrees of the object's up,
// a random speed and lifetime, shrinking or growing from startSize to endSize and fading
// from startColor to endColor over its life. Randomness comes from the engine's seeded
// generator, so a run replays exactly.
//
// It plays when enabled (playOnEnable) or on Play(); the particles are made at the next
// step, so an effect that is enabled and put in place within one frame bursts where it was
// put. Particles keep their offset from the object. When the last one dies the burst is idle
// again: onFinished runs and, with deactivateWhenDone, the object switches itself off, ready
// for its pool.
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteLookup.h"

namespace engine {

class ParticleBurst : public Renderer {
public:
    // --- authored (template fields of the same names)
    std::string sprite;
    int count = 12;
    float speedMin = 1.f, speedMax = 3.f;  // world units per second
    float lifetimeMin = 0.3f, lifetimeMax = 0.6f;
    float startSize = 0.25f, endSize = 0.f;  // world units across
    Color startColor = Color::White();
    Color endColor = {1.f, 1.f, 1.f, 0.f};
    float spread = 360.f;
    // Share of its speed a particle loses per second (0: none).
    float drag = 0.f;
    bool playOnEnable = true;
    bool deactivateWhenDone = false;
    bool unscaledTime = false;

    static void Describe(TypeBuilder<ParticleBurst>& t);

    // Starts a burst at the next step (a running one is replaced).
    void Play();
    // Drops every particle now; no onFinished.
    void Stop();
    // A burst is pending or particles are alive.
    bool IsPlaying() const { return pending_ || !particles_.empty(); }
    int AliveCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        Vec2 offset;  // from the object, world units
        Vec2 velocity;
        float age = 0.f;
        float lifetime = 1.f;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // One step of `seconds`; Update calls it.
    void Advance(float seconds);

    std::function<void()> onFinished;

protected:
    void OnEnable() override;
    void Update(float deltaTime) override;
    void Draw(DrawContext& context) override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    bool pending_ = false;
    SpriteLookup lookup_;
};

}  // namespace engine
