#pragma once
// A state machine of animation clips, authored as a controller file and named from templates
// ("controller": "door"). Each state plays a tween clip (position, scale, rotation and alpha
// keys of this object or its children) or an AnimationPlayer animation; transitions fire on
// named triggers, bool parameters and the end of the current clip. A state's "onEnd" event
// goes to every AnimationEventReceiver on this object each time its clip reaches its end:
// that is how a popup hears that its show or hide animation is over.
//
// Setting a trigger or a bool looks at the transitions at once, so an object that is shown
// and triggered in one frame is drawn in its new state in that frame. Per step (LateUpdate):
//   1. the first transition, in file order, whose conditions hold is taken (its trigger is
//      used up), and the new state starts from its first key; from there the transitions are
//      followed on as far as triggers and bools lead (a few in a row at most);
//   2. the current clip advances by the step (times speed and the state's speed); its timed
//      events and, at its end, the state's onEnd event go out;
//   3. if the clip ended in this step, the transitions are looked at once more.
// A trigger stays set until a transition uses it or ResetTrigger clears it (a trigger set
// while the animator is off is forgotten when it is enabled). A transition
// from "*" (any state) does not re-enter the state it leads to unless it has "self": true.
//
// On entering a state every value the controller animates somewhere but this state's clip
// does not goes back to its rest value (the object as it was when the animator bound it).
// Enabling the animator starts over in the entry state with the parameters at their defaults
// (keepStateOnDisable keeps both instead). See AnimationData.h for the file format.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Animation/AnimationData.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class AnimationPlayer;
class AnimatedAlpha;
class SpriteRenderer;
template <typename C>
class TypeBuilder;

class Animator : public Component {
public:
    // --- authored (template fields of the same names)
    std::string controller;
    // Overrides the controller's entry state when set.
    std::string entryState;
    float speed = 1.f;
    // Runs on unscaled time: UI that animates while the game is paused.
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    static void Describe(TypeBuilder<Animator>& t);

    // Binds a controller by name and starts in its entry state. False, logged, when it cannot
    // be used; the current one then stays.
    bool SetController(const std::string& name);
    const AnimatorController* GetController() const { return controller_.get(); }

    // Unknown parameter names are logged and change nothing.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Goes to a state now, from its start, whatever the transitions say. False, logged, for
    // an unknown state.
    bool Play(const std::string& state);
    // "" while no controller is bound.
    const std::string& CurrentState() const;
    bool IsInState(const std::string& state) const { return controller_ && CurrentState() == state; }
    // Seconds into the current state's clip (within the pass, for a looping one).
    float StateTime() const { return stateTime_; }
    // StateTime over the clip's length (1 once a clip has ended; 0 for a state without one).
    float NormalizedTime() const;
    // The current (non-looping) clip has reached its end.
    bool StateEnded() const { return ended_; }

    // One step of `seconds` caller time (speed applies). LateUpdate calls it.
    void Advance(float seconds);
    // Finds the animated objects, renderers and player again (children made after binding).
    void Rebind();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    struct Channel {
        std::string target;
        ClipProperty property;
        Ref<GameObject> object;
        Vec2 rest;                                                     // position, scale, or rotation in x
        std::vector<std::pair<Ref<SpriteRenderer>, float>> renderers;  // alpha: with their own alpha
        std::vector<Ref<Component>> alphaReceivers;
    };

    void EnsureBound();
    bool Bind(const std::string& name);
    void BindChannels(bool captureRest);
    void ResetParameters();
    int EntryIndex() const;
    void Enter(int state);
    void Sample();
    void ApplyChannel(Channel& c, Vec2 value);
    const AnimatorTransition* FindTransition();
    bool Take(const AnimatorTransition& t);
    void CheckNow();
    void FollowTransitions();
    float ClipLength() const;
    // Sends an event; false when the handler changed the state or turned this animator off.
    bool Send(const std::string& event, uint32_t generation);
    std::string Where() const;
    void NoParameter(const char* kind, const std::string& name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string bound_;
    std::string failed_;
    std::vector<Channel> channels_;
    std::vector<std::vector<int>> stateChannels_;  // per state: the channel of each track of its clip
    std::vector<bool> values_;                     // parameters: bools and set triggers
    Ref<AnimationPlayer> player_;
    int state_ = -1;
    float stateTime_ = 0.f;
    bool ended_ = false;
    bool firstStep_ = false;
    int playerLoops_ = 0;
    bool justBound_ = false;
    uint32_t generation_ = 0;
    std::set<std::string> unheard_;
};

}  // namespace engine
