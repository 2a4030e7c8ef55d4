#pragma once
// A pooled one-off effect (an explosion, a bullet's impact) that switches its object off after
// `showDuration` seconds, which hands it back to the pool. Every time the pool hands it out
// again the full time starts over.
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class Effect : public engine::Component {
public:
    // Seconds the effect stays visible; authored.
    float showDuration = 1.f;

    static void Describe(engine::TypeBuilder<Effect>& t) { t.Field("showDuration", &Effect::showDuration); }

    // Seconds left.
    float Remaining() const { return _duration; }

protected:
    void OnEnable() override { _duration = showDuration; }
    void Update(float deltaTime) override;

private:
    float _duration = 0.f;
};
