#pragma once
// Keeps an object (a plane, a cloud) inside a box around the world origin: once it has flown
// past an edge it comes back in at 90 % of the opposite edge, with a sound. The first check
// runs 10 seconds after start, then one every 2 seconds.
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"

class ManagerSound;

class Inside : public engine::Component {
public:
    static constexpr float kFirstCheck = 10.f;
    static constexpr float kCheckInterval = 2.f;

    // Half-width and half-height of the box.
    engine::Vec2 size{7.f, 7.f};
    // Played when the object wraps; NotSet is silent.
    AudioClipId audioClipId = AudioClipId::AirPlane;

    static void Describe(engine::TypeBuilder<Inside>& t);

    // One check: wraps the object when it is on or past an edge.
    void CheckPosition();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<ManagerSound> _managerSound;
    engine::TimerId _timer = 0;
};
