#pragma once
// Plays a rig's frame animations on the parts below its object: each frame sets the sprite
// (and, where authored, the offset, rotation, scale, tint and visibility) of named child
// objects with SpriteRenderers. One per animated figure (a tank, an alien, a UI figure).
//
//   auto* p = obj->AddComponent<engine::AnimationPlayer>();
//   p->SetRig("tank_player");          // or the template field "rig"
//   p->SetAnimation("run_b", true);    // starts it from its first frame, every time
//   p->timeScale = 2.f;
//   p->SetSkin("desert");
//
// Playback advances in LateUpdate (after the game has picked its animation for the frame),
// by scaled time unless unscaledTime is set. A non-looping animation stops on its last frame
// and calls onComplete once; frame events go to onEvent and to every AnimationEventReceiver
// on this object when their frame is entered. A name that is not in the rig is logged and
// changes nothing. See AnimationData.h for the rig format.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimationData.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class SpriteRenderer;
template <typename C>
class TypeBuilder;

class AnimationPlayer : public Component {
public:
    // --- authored (template fields of the same names)
    std::string rig;
    // Played from the start when the rig is bound, when set.
    std::string animation;
    bool loop = true;
    // Playback speed factor; below 0 counts as 0.
    float timeScale = 1.f;
    std::string initialSkin;
    bool unscaledTime = false;
    // For the part objects the player creates itself (order: this plus the part's "order").
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    static void Describe(TypeBuilder<AnimationPlayer>& t);

    // Binds a rig by name (the parts are found or created at once). False, logged, when the
    // rig cannot be used; the current one then stays.
    bool SetRig(const std::string& name);
    const Rig* GetRig() const { return rig_.get(); }

    // Starts an animation from its first frame. False, logged, when the rig has no such
    // animation (or no rig is bound); the current animation then goes on.
    bool SetAnimation(const std::string& name, bool loop);
    // "" while nothing plays.
    const std::string& CurrentAnimation() const { return animName_; }
    // Stops playing and puts every part back to its rest pose.
    void ClearAnimation();
    bool HasAnimation(const std::string& name) const;
    // Seconds of one pass through an animation; 0 for an unknown one.
    float AnimationDuration(const std::string& name) const;

    // Changes the skin now, keeping the animation and its time. False, logged, for a skin the
    // rig does not have. Set before a rig is bound, it is checked when the rig binds.
    bool SetSkin(const std::string& name);
    const std::string& Skin() const { return skinName_; }

    // Where playback is.
    float Time() const { return static_cast<float>(time_); }
    int FrameIndex() const { return frame_; }
    bool IsComplete() const { return complete_; }
    // Passes completed by a looping animation since it started.
    int LoopCount() const { return loops_; }

    // Moves playback on by `seconds` of caller time (timeScale applies). LateUpdate calls it;
    // call it yourself to drive the player by hand.
    void Advance(float seconds);
    // While `driver` lives, LateUpdate leaves the clock to it (an Animator playing clips here).
    void SetDriver(Component* driver) { driver_ = driver; }
    bool IsDriven() const { return static_cast<bool>(driver_); }

    // The renderer of a part, or nullptr.
    SpriteRenderer* Part(const std::string& name) const;

    // Called with the animation's name when a non-looping animation reaches its end.
    std::function<void(const std::string& animation)> onComplete;
    // Called with each frame event's name.
    std::function<void(const std::string& event)> onEvent;

protected:
    void Awake() override;
    void LateUpdate(float deltaTime) override;

private:
    struct BoundPart {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        PartPose rest;           // complete: every value known
        std::string restSprite;  // as authored (rig or template), before the skin
        std::string restSpriteSkinned;
    };

    void EnsureBound();
    bool Bind(const std::string& name);
    void ResolveSkin();
    void ApplyFrame();
    void ApplyRest();
    bool Fire(const std::vector<std::string>& events, uint32_t generation);
    std::string Where() const;

    std::shared_ptr<const Rig> rig_;
    std::string boundRig_;
    std::string failedRig_;
    std::vector<BoundPart> parts_;
    std::vector<std::string> skinned_;  // the rig's sprite names under the current skin
    const RigSkin* skin_ = nullptr;
    std::string skinName_;
    bool skinChecked_ = false;
    const RigAnimation* anim_ = nullptr;
    std::string animName_;
    double time_ = 0.0;
    int frame_ = 0;
    int loops_ = 0;
    bool complete_ = false;
    bool enterPending_ = false;
    uint32_t generation_ = 0;
    Ref<Component> driver_;
};

}  // namespace engine
