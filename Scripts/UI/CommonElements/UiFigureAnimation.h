#pragma once
// A figure drawn on a canvas (a tank on its showcase card, a region's alien on the world map):
// its picture flips through the frames of the animation being played, in unscaled time so it
// also moves over a paused game. The animations go by the names the figures' rigs use:
//   "idle..." / "Idle"            the idle frames, looping, with a gentle breathing bob;
//   "shoot..." / "attack..."      the action frames (recoil and muzzle flash, an alien's strike);
//   anything with "Death"/"death" the death frames, played once and held on the last.
// A name of another kind is logged and changes nothing.
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiImage.h"

class UiFigureAnimation : public engine::Component {
public:
    enum class Kind { Idle, Action, Death };

    engine::Ref<engine::UiImage> image;
    std::vector<std::string> idleFrames, actionFrames, deathFrames;
    float framesPerSecond = 8.f;
    // Canvas units the idle picture rises and sinks.
    float bob = 6.f;

    static void Describe(engine::TypeBuilder<UiFigureAnimation>& t) {
        t.Field("image", &UiFigureAnimation::image)
            .Field("idleFrames", &UiFigureAnimation::idleFrames)
            .Field("actionFrames", &UiFigureAnimation::actionFrames)
            .Field("deathFrames", &UiFigureAnimation::deathFrames)
            .Field("framesPerSecond", &UiFigureAnimation::framesPerSecond)
            .Field("bob", &UiFigureAnimation::bob);
    }

    // Starts the animation of that name from its first frame; false (logged) for an unknown one.
    bool SetAnimation(const std::string& name, bool loop);
    const std::string& currentAnimation() const { return _name; }
    bool loop() const { return _loop; }
    // The kind a name plays, if it names one.
    static bool KindOf(const std::string& name, Kind& kind);
    void Advance(float unscaledDelta);

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    const std::vector<std::string>& Frames() const;
    void ShowFrame();

    std::string _name;
    Kind _kind = Kind::Idle;
    bool _loop = true;
    float _time = 0.f;
    bool _started = false;
    engine::Vec2 _rest;
};
