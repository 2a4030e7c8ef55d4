#pragma once
// Battlefields for the special units: the tank fixture's services with science values for
// the headquarters, a camera that tells plain shakes from delayed ones, a daily quest
// stand-in, a warning banner stand-in, and clips for every sound these units play, so a test
// can hear them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/GamePlay/Elements/Tank/TankTestSupport.h"
#include "GamePlay/Elements/IWarningBanner.h"
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "GamePlay/Elements/SpecialUnitComponents.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"

namespace specialtest {

class RecordingCamera : public ICameraShake {
public:
    struct Call {
        float delay, duration, magnitude, vibration;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> shakes;
    void Shake(float duration, float magnitude, float vibration) override {
        shakes.push_back({0.f, duration, magnitude, vibration});
    }
    void ShakeWithDelay(float delay, float duration, float magnitude, float vibration) override {
        shakes.push_back({delay, duration, magnitude, vibration});
    }
};

class FakeQuests : public IDailyQuestTracker {
public:
    std::vector<QuestEnum> tracked;
    void Track(QuestEnum quest) override { tracked.push_back(quest); }
};

class FakeBanner : public IWarningBanner {
public:
    int shown = 0;
    void ShowWarning() override { ++shown; }
};

// The headquarters stands 3 hits; its shield pickup lasts 12 seconds.
inline ScienceConfigs SpecialScience() {
    ScienceConfigs t = tanktest::TestScience();
    t.data.push_back({EScienceID::HomeHP, 3.f, 0.f, Items::Gold, 100, 0});
    t.data.push_back({EScienceID::HomeArmor, 12.f, 0.f, Items::Gold, 100, 0});
    return t;
}

class SpecialFixture : public tanktest::TankFixture {
protected:
    static constexpr float kHomeArmor = 12.f;

    void SetUp() override {
        TankFixture::SetUp();
        science->config = ConfigRef<ScienceConfigs>::Of(SpecialScience());
        ServiceLocator::AddService<ICameraShake>(&shakes);
        ServiceLocator::AddService<IDailyQuestTracker>(&quests);

        eng->templates().AddFromText("TestRegenEffect", R"({"version": 1, "name": "RegenEffect"})");
        level->prefabs[GameEntityId::ParticleRegenHealth] = &eng->templates().Load("TestRegenEffect");

        auto table = std::make_shared<AudioConfigs>(*sound->audioConfigs);
        for (AudioClipId id :
             {AudioClipId::HitMetal, AudioClipId::Warning, AudioClipId::RobotTaking, AudioClipId::BattleMusic}) {
            const std::string name = "sfx/" + ToName(id);
            MakeClip(name);
            table->audioData.push_back({id, name});
        }
        sound->audioConfigs = table;
    }

    // Sounds of `id` being heard right now (effects last a second).
    int Plays(AudioClipId id) const {
        const engine::AudioClip* clip = sound->audioConfigs->GetAudioClip(id);
        int n = 0;
        for (const auto& ref : sound->AudioSources())
            if (ref && ref->playingClip() == clip) ++n;
        return n;
    }

    // Counts one bus event from now on.
    int* Count(EventId id) {
        counters.push_back(std::make_unique<int>(0));
        int* n = counters.back().get();
        if (!listener) listener = eng->world().CreateObject("Listener");
        bus.AddListener(listener, id, EventAction::Make([n] { ++*n; }));
        return n;
    }

    static TankArmor* Shield(TankController* tank) { return tank->gameObject()->GetComponent<TankArmor>(); }

    RecordingCamera shakes;
    FakeQuests quests;
    engine::GameObject* listener = nullptr;
    std::vector<std::unique_ptr<int>> counters;
};

}  // namespace specialtest
