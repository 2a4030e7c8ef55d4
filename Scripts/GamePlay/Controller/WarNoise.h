#pragma once
// Distant battle noise under a level: every few seconds one of the table's war noises, quiet
// and slightly detuned so repeats do not stand out. It stops for good when the level ends or a
// boss arrives (the boss brings its own music); nothing restarts it, a revive included.
#include <memory>
#include <vector>

#include "Configs/AudioConfigs.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"

class ManagerEvents;
class ManagerSound;

class WarNoise : public engine::Component {
public:
    static constexpr float kInterval = 5.f;
    static constexpr float kVolume = 0.15f;
    static constexpr float kMinPitch = 0.9f;
    static constexpr float kMaxPitch = 1.1f;

    // Authored; the shipped audio table when left unset.
    std::shared_ptr<const AudioConfigs> audioConfigs;

    static void Describe(engine::TypeBuilder<WarNoise>& t) { t.Field("audioConfigs", &WarNoise::audioConfigs); }

    void CancelNoise();
    // Plays one noise of the table, picked uniformly.
    void RandomANoise();

    bool IsCancelled() const { return _cancelled; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ManagerSound* _managerSound = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    engine::TimerId _noiseTimer = 0;
    bool _cancelled = false;
    std::vector<const engine::AudioClip*> _clips;
};
