#pragma once
// A shield: while it lasts every hit on the tank is absorbed (only the metal sound plays) and a
// bubble shows around the tank, blinking out during its last seconds. It is a module added to
// the tank on demand and removed again when its time is up.
//
// Raising a shield is AddModule<TankArmor>() followed by SetDuration (Raise does both): a new
// shield starts at kStartDuration and then takes the raiser's duration; raising one while a
// shield is up only sets the time left (it does not add up).
//
// A shield whose time ran out leaves at the tank updater's next step. A shield raised before
// that happens keeps the module: the raise calls the removal off (SetDuration with time left),
// so a shield that expires in the very frame another is raised is not lost.
#include <cstdint>

#include "GamePlay/Elements/IElement.h"
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace engine {
class Animator;
}
class ManagerSound;
class TankController;

class TankArmor : public engine::Component, public ITankModule {
public:
    // Animator triggers of the bubble.
    static constexpr const char* Hide = "hide";
    static constexpr const char* Show = "show";
    // Seconds a new shield starts with, before the raiser sets its own.
    static constexpr float kStartDuration = 15.f;
    // From this many seconds left the bubble blinks out.
    static constexpr float kEndingDuration = 3.f;

    enum class AnimState { playing = 0, ending = 1 };

    // Raises a shield of `duration` seconds on `tank` (a new module, or the one already up).
    static TankArmor* Raise(TankController& tank, float duration);

    void SetTankController(TankController* tankController) override { _tankController = tankController; }
    // Hooks the shield into the tank's damage filters and puts the bubble on the tank.
    void Begin() override;
    // Counts down, blinks the bubble out near the end and leaves when the time is up.
    void Progress(float deltaTime) override;
    // Removes the filter, the bubble and the module itself; nothing while a raise has called
    // the removal off.
    void End() override;

    // The time left, in seconds. With time left it also calls off a removal asked for by an
    // expired countdown that has not happened yet.
    void SetDuration(float duration);
    // The damage filter: absorbs the hit.
    int32_t TakeDamage(int32_t damage);

    // --- inspection
    float Duration() const { return _duration; }
    AnimState State() const { return _animState; }
    engine::GameObject* Bubble() const { return _spriteArmor.Get(); }
    engine::Animator* BubbleAnimator() const { return _spriteAnimator.Get(); }
    // The countdown ran out and the module waits for the tank updater to end it.
    bool RemovalPending() const { return _removalPending; }

private:
    // Queued behind a shield whose removal was called off. The updater ends its queue in
    // order, so this runs right after the shield was taken off the list and puts it back (or,
    // if the tank itself has stopped meanwhile, finishes the removal).
    struct Rejoin : IElement {
        TankArmor* armor = nullptr;
        void Begin() override {}
        void End() override;
    };

    void Teardown();
    void Trigger(const char* trigger);

    AnimState _animState = AnimState::playing;
    float _duration = 0.f;
    ManagerSound* _managerSound = nullptr;
    engine::Ref<engine::Animator> _spriteAnimator;
    engine::Ref<engine::GameObject> _spriteArmor;
    TankController* _tankController = nullptr;

    bool _removalPending = false;
    // The next End is the called-off removal: keep everything.
    bool _keep = false;
    bool _begun = false;
    Rejoin _rejoin;
};
