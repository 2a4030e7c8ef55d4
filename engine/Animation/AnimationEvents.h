#pragma once
// How animations talk to the rest of an object.
//
// A component that wants to hear named animation events (a popup's "ShowComplete", a door's
// end of motion, a frame event such as a footstep) derives from AnimationEventReceiver as
// well as from Component:
//
//   class PopupBase : public engine::Component, public engine::AnimationEventReceiver {
//       void OnAnimationEvent(const std::string& name) override { if (name == "ShowComplete") ... }
//   };
//
// Events go to every receiver on the animated object itself (not its parents or children),
// in component order, whether or not the receiving component is enabled.
//
// Fading: an Animator's alpha track multiplies the authored alpha of every SpriteRenderer
// below its target and hands the value to every AnimatedAlpha component there, so widgets
// drawn by other means can fade with it.
#include <string>

namespace engine {

class GameObject;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class AnimatedAlpha {
public:
    virtual ~AnimatedAlpha() = default;
    // 1 is the authored look, 0 fully transparent; apply it to this component only.
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

// Delivers `name` to every receiver on `object`; returns how many heard it.
int SendAnimationEvent(GameObject* object, const std::string& name);

// "Root/Child/Object", for messages.
std::string AnimationObjectPath(const GameObject* object);

}  // namespace engine
