/*
 * Simulates and draws a burst of particles around an object. Play only marks a burst as pending;
 * the next Advance spawns it, moves and ages the particles, removes the dead and, when none are
 * left, reports the end. Draw works out size and colour from each particle's age, so nothing but
 * offset, velocity, age and lifetime is stored.
 */
#include "engine/Animation/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
    DescribeRenderer(t);
    t.Field("sprite", &ParticleBurst::sprite)
        .Field("count", &ParticleBurst::count)
        .Field("speedMin", &ParticleBurst::speedMin)
        .Field("speedMax", &ParticleBurst::speedMax)
        .Field("lifetimeMin", &ParticleBurst::lifetimeMin)
        .Field("lifetimeMax", &ParticleBurst::lifetimeMax)
        .Field("startSize", &ParticleBurst::startSize)
        .Field("endSize", &ParticleBurst::endSize)
        .Field("startColor", &ParticleBurst::startColor)
        .Field("endColor", &ParticleBurst::endColor)
        .Field("spread", &ParticleBurst::spread)
        .Field("drag", &ParticleBurst::drag)
        .Field("playOnEnable", &ParticleBurst::playOnEnable)
        .Field("deactivateWhenDone", &ParticleBurst::deactivateWhenDone)
        .Field("unscaledTime", &ParticleBurst::unscaledTime);
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

// Replacing a running burst keeps IsPlaying true throughout, so the old burst does not report an
// end; only the new one does.
void ParticleBurst::Play() {
    particles_.clear();
    pending_ = true;
}

// The next Advance finds nothing playing, so deactivateWhenDone does not switch the object off
// either.
void ParticleBurst::Stop() {
    particles_.clear();
    pending_ = false;
}

void ParticleBurst::Spawn() {
    Random& random = engine().random();
    int n = std::max(0, count);
    particles_.clear();
    particles_.reserve(static_cast<size_t>(n));
    // Directions are measured from the object's up, turning with it.
    float base = gameObject()->rotation() + 90.f;
    // Half to each side of up: a spread of 90 on an unrotated object gives angles from 45 to 135
    // degrees.
    float half = std::clamp(spread, 0.f, 360.f) * 0.5f;
    for (int i = 0; i < n; ++i) {
        // Always three draws per particle, in this order: a run with the same seed replays.
        float angle = base + random.Range(-half, half);
        // Authored limits may come in either order; they are sorted before the draw.
        float speed = random.Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
        float life = random.Range(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax));
        float rad = angle * 3.14159265358979f / 180.f;
        Particle p;
        p.velocity = Vec2{std::cos(rad), std::sin(rad)} * speed;
        // Keeps the lifetime above zero, as SizeOf and ColorOf divide by it.
        p.lifetime = std::max(life, 1e-4f);
        particles_.push_back(p);
    }
}

void ParticleBurst::Update(float deltaTime) { Advance(unscaledTime ? engine().time().unscaledDeltaTime : deltaTime); }

void ParticleBurst::Advance(float seconds) {
    // Read before pending_ is cleared, so a burst that spawns nothing (count 0), or whose
    // particles all die in their first step, still counts as finished.
    bool wasPlaying = IsPlaying();
    if (pending_) {
        pending_ = false;
        Spawn();
    }
    float dt = std::max(0.f, seconds);
    // Exponential decay makes the speed left after a given time independent of how it is cut into
    // steps: a drag of 1 leaves about 0.37 of it after one second.
    float keep = drag > 0.f ? std::exp(-drag * dt) : 1.f;
    for (auto& p : particles_) {
        p.age += dt;
        p.offset += p.velocity * dt;
        p.velocity *= keep;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    if (wasPlaying && !IsPlaying()) {
        if (onFinished) {
            // The handler may assign onFinished anew; calling a copy keeps the running function
            // from being destroyed under itself.
            auto callback = onFinished;
            callback();
        }
        // Asked again because the handler may have called Play, and that new burst needs the
        // object active.
        if (deactivateWhenDone && !IsPlaying() && gameObject()) gameObject()->SetActive(false);
    }
}

// Straight line over the particle's life: from 0.25 to 0, half way through gives 0.125. The clamp
// holds the end size for an age past the lifetime.
float ParticleBurst::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return startSize + (endSize - startSize) * t;
}

Color ParticleBurst::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
            mix(startColor.a, endColor.a)};
}

void ParticleBurst::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    const SpriteLibrary& sprites = context.sprites();
    int spriteId = lookup_.Resolve(sprites, sprite, [&] {
        Log::Error("ParticleBurst on '{}': no sprite named '{}' to draw the particles with.",
                   AnimationObjectPath(gameObject()), sprite);
    });
    if (spriteId < 0) return;
    const Sprite& s = sprites.Get(spriteId);
    if (!s.Drawable()) return;
    Vec2 origin = gameObject()->position();
    context.BeginRun(SortingLayerIndex(context.layers()), sortingOrder);
    for (const Particle& p : particles_) {
        float h = SizeOf(p) * 0.5f;
        // Sizes of zero or below draw nothing; written this way round, the test skips NaN too.
        if (!(h > 0.f)) continue;
        // Offsets are added to where the object is now, so live particles move along with it,
        // while its rotation does not turn them once spawned.
        Vec2 c = origin + p.offset;
        const Vec2 corners[4] = {c + Vec2{-h, -h}, c + Vec2{h, -h}, c + Vec2{h, h}, c + Vec2{-h, h}};
        context.AddQuad(s, corners, ColorOf(p));
    }
}

}  // namespace engine
