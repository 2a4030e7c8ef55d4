/*
 * Binds a rig's parts to child objects, then steps through an animation's frames and writes each
 * frame's pose to those objects. Bind fills parts_ in the order of the rig's parts, and ApplyFrame
 * and Part rely on the matching indexes. Advance moves the clock, applies each frame it enters and
 * sends that frame's events through Fire. Handlers may restart or clear the animation from inside
 * those calls, so SetAnimation and ClearAnimation raise generation_, and a running Advance stops
 * when it sees the change. skin_ and anim_ are raw pointers into the rig that rig_ keeps alive.
 */
#include "engine/Animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void AnimationPlayer::Describe(TypeBuilder<AnimationPlayer>& t) {
    t.Field("rig", &AnimationPlayer::rig)
        .Field("animation", &AnimationPlayer::animation)
        .Field("loop", &AnimationPlayer::loop)
        .Field("timeScale", &AnimationPlayer::timeScale)
        .Field("initialSkin", &AnimationPlayer::initialSkin)
        .Field("unscaledTime", &AnimationPlayer::unscaledTime)
        .Field("sortingLayer", &AnimationPlayer::sortingLayer)
        .Field("sortingOrder", &AnimationPlayer::sortingOrder);
}

std::string AnimationPlayer::Where() const { return "AnimationPlayer on '" + AnimationObjectPath(gameObject()) + "'"; }

void AnimationPlayer::Awake() { EnsureBound(); }

// Called from several entry points, so a rig written straight to the field is picked up later.
// failedRig_ keeps a bad name from being tried and logged again on every Advance.
void AnimationPlayer::EnsureBound() {
    if (rig.empty() || rig == boundRig_ || rig == failedRig_) return;
    Bind(rig);
}

bool AnimationPlayer::SetRig(const std::string& name) {
    rig = name;
    // An explicit call does not look at failedRig_, so it tries again a name that failed before.
    if (name == boundRig_ && rig_) return true;
    return Bind(name);
}

bool AnimationPlayer::Bind(const std::string& name) {
    std::shared_ptr<const Rig> found = name.empty() ? nullptr : AnimationLibrary::Current().FindRig(name);
    if (!found) {
        Log::Error("{}: cannot use the rig '{}'{}.", Where(), name,
                   rig_ ? "; it keeps the rig '" + boundRig_ + "'" : std::string());
        failedRig_ = name;
        return false;
    }
    GameObject* self = gameObject();
    if (!self) return false;
    rig_ = std::move(found);
    // Set before SetAnimation is called below: its EnsureBound then sees the rig as bound and does
    // not enter Bind again.
    boundRig_ = name;
    failedRig_.clear();
    parts_.clear();
    parts_.reserve(rig_->parts.size());
    for (const RigPart& def : rig_->parts) {
        BoundPart part;
        GameObject* o = self->Find(def.name);
        if (!o) {
            // For a missing "body/turret", the parent "body" is looked up and "turret" is created
            // under it; a name without a slash goes directly under this object.
            size_t slash = def.name.rfind('/');
            GameObject* parent = slash == std::string::npos ? self : self->Find(def.name.substr(0, slash));
            if (!parent) {
                Log::Error("{}: the part '{}' of rig '{}' has no parent object to be made under.", Where(), def.name,
                           name);
                // An empty entry keeps parts_ in step with rig_->parts. Leaving it out would shift
                // each later part onto its neighbour's pose.
                parts_.push_back(std::move(part));
                continue;
            }
            o = engine().world().CreateObject(slash == std::string::npos ? def.name : def.name.substr(slash + 1),
                                              parent);
        }
        auto* r = o->GetComponent<SpriteRenderer>();
        if (!r) {
            r = o->AddComponent<SpriteRenderer>();
            // Only a renderer made here gets the player's sorting: sortingOrder 10 and a part
            // order of 3 give 13. An existing renderer keeps its own.
            r->sortingLayer = sortingLayer;
            r->sortingOrder = sortingOrder + def.order;
        }
        if (def.pivot) r->pivot = *def.pivot;
        if (def.size) r->size = *def.size;
        // The rest pose: what the rig says, and where it says nothing, what the object shows.
        const PartPose& rp = def.rest;
        // Marks every value as present, since each one is filled in below from the rig or from the
        // object.
        part.rest.has = 0xff;
        part.rest.position = rp.has & PartPose::kPosition ? rp.position : o->localPosition();
        part.rest.rotation = rp.has & PartPose::kRotation ? rp.rotation : o->localRotation();
        part.rest.scale = rp.has & PartPose::kScale ? rp.scale : o->localScale();
        part.rest.color = rp.has & PartPose::kColor ? rp.color : r->color;
        part.rest.visible = rp.has & PartPose::kVisible ? rp.visible : r->visible;
        part.restSprite = rp.has & PartPose::kSprite ? rig_->spriteNames[static_cast<size_t>(rp.sprite)] : r->sprite;
        part.object = o;
        part.renderer = r;
        parts_.push_back(std::move(part));
    }

    // The skin: the one asked for before the rig came, else the authored initial one.
    std::string wanted = skinChecked_ || !skinName_.empty() ? skinName_ : initialSkin;
    bool known = false;
    // `known` decides whether the name was valid, not the pointer; with a null skin_, ResolveSkin
    // uses the plain sprite names.
    skin_ = rig_->FindSkin(wanted, &known);
    if (!known) {
        Log::Error("{}: the rig '{}' has no skin '{}'; no skin is used.", Where(), name, wanted);
        wanted.clear();
    }
    skinName_ = wanted;
    // From now on a later Bind carries skinName_ over, even when it is empty, and no longer falls
    // back to initialSkin.
    skinChecked_ = true;
    ResolveSkin();

    // Keep playing what played, if the new rig has it; else the authored animation.
    std::string play = animName_;
    // anim_ still points into the previous rig, which may already be gone, so it is cleared before
    // anything can read it.
    anim_ = nullptr;
    animName_.clear();
    if (play.empty() || !rig_->FindAnimation(play)) play = animation;
    if (!play.empty()) {
        SetAnimation(play, loop);
    } else {
        ApplyRest();
    }
    return true;
}

// Builds skinned_ with the same indexes as the rig's spriteNames, so a frame's sprite number can
// be used in it directly. It must run again after each change of rig or skin.
void AnimationPlayer::ResolveSkin() {
    skinned_.clear();
    if (!rig_) return;
    skinned_.reserve(rig_->spriteNames.size());
    for (const auto& n : rig_->spriteNames) skinned_.push_back(skin_ ? skin_->Apply(n) : n);
    for (auto& p : parts_) p.restSpriteSkinned = skin_ ? skin_->Apply(p.restSprite) : p.restSprite;
}

bool AnimationPlayer::SetSkin(const std::string& name) {
    EnsureBound();
    if (!rig_) {
        skinName_ = name;
        // Without a rig the name cannot be checked, so it is only stored and Bind judges it later.
        skinChecked_ = false;
        return true;
    }
    bool known = false;
    const RigSkin* s = rig_->FindSkin(name, &known);
    if (!known) {
        Log::Error("{}: the rig '{}' has no skin '{}'; it keeps the skin '{}'.", Where(), boundRig_, name, skinName_);
        return false;
    }
    skin_ = s;
    skinName_ = name;
    ResolveSkin();
    // Redraws at once, without waiting for the next frame change; time and events are left alone.
    if (anim_)
        ApplyFrame();
    else
        ApplyRest();
    return true;
}

// Does not bind: until a rig is bound the answer is false, even when the rig field already names
// one. AnimationDuration gives 0 in the same way.
bool AnimationPlayer::HasAnimation(const std::string& name) const { return rig_ && rig_->FindAnimation(name); }

float AnimationPlayer::AnimationDuration(const std::string& name) const {
    const RigAnimation* a = rig_ ? rig_->FindAnimation(name) : nullptr;
    return a ? static_cast<float>(a->duration) : 0.f;
}

bool AnimationPlayer::SetAnimation(const std::string& name, bool loopIt) {
    EnsureBound();
    if (!rig_) {
        Log::Error("{}: no rig to play '{}' from{}.", Where(), name,
                   rig.empty() ? "" : " (rig '" + rig + "' cannot be used)");
        return false;
    }
    const RigAnimation* a = rig_->FindAnimation(name);
    if (!a) {
        Log::Error("{}: the rig '{}' has no animation '{}'; it keeps playing '{}'.", Where(), boundRig_, name,
                   animName_);
        return false;
    }
    anim_ = a;
    animName_ = name;
    loop = loopIt;
    time_ = 0.0;
    frame_ = 0;
    loops_ = 0;
    complete_ = false;
    // The first frame's events go out with the next step, not from inside this call.
    enterPending_ = true;
    // Tells an Advance further up the call stack that its animation was replaced, even when the
    // same name was started again.
    ++generation_;
    ApplyFrame();
    return true;
}

void AnimationPlayer::ClearAnimation() {
    anim_ = nullptr;
    animName_.clear();
    time_ = 0.0;
    frame_ = 0;
    loops_ = 0;
    complete_ = false;
    enterPending_ = false;
    ++generation_;
    ApplyRest();
}

void AnimationPlayer::ApplyRest() {
    for (auto& p : parts_) {
        GameObject* o = p.object.Get();
        SpriteRenderer* r = p.renderer.Get();
        // Skips parts that never got an object and those whose object or renderer has since been
        // destroyed.
        if (!o || !r) continue;
        o->SetLocalPosition(p.rest.position);
        o->SetLocalRotation(p.rest.rotation);
        o->SetLocalScale(p.rest.scale);
        r->color = p.rest.color;
        r->visible = p.rest.visible;
        if (r->sprite != p.restSpriteSkinned) r->sprite = p.restSpriteSkinned;
    }
}

void AnimationPlayer::ApplyFrame() {
    if (!anim_) return;
    const RigFrame& f = anim_->frames[static_cast<size_t>(frame_)];
    for (size_t i = 0; i < parts_.size(); ++i) {
        BoundPart& p = parts_[i];
        GameObject* o = p.object.Get();
        SpriteRenderer* r = p.renderer.Get();
        if (!o || !r) continue;
        // A value the frame does not give comes from the rest pose, not from the previous frame,
        // so a pose does not depend on which frames were shown before.
        const PartPose& k = f.parts[i];
        o->SetLocalPosition(k.has & PartPose::kPosition ? k.position : p.rest.position);
        o->SetLocalRotation(k.has & PartPose::kRotation ? k.rotation : p.rest.rotation);
        o->SetLocalScale(k.has & PartPose::kScale ? k.scale : p.rest.scale);
        r->color = k.has & PartPose::kColor ? k.color : p.rest.color;
        r->visible = k.has & PartPose::kVisible ? k.visible : p.rest.visible;
        const std::string& s =
            k.has & PartPose::kSprite ? skinned_[static_cast<size_t>(k.sprite)] : p.restSpriteSkinned;
        if (r->sprite != s) r->sprite = s;
    }
}

// Returns false when a handler restarted or cleared the animation or switched this component off;
// the caller must then stop without touching the playback state. onEvent hears each event before
// the receivers on the object do.
bool AnimationPlayer::Fire(const std::vector<std::string>& events, uint32_t generation) {
    for (const auto& e : events) {
        if (onEvent) {
            auto callback = onEvent;  // the handler may replace onEvent while it runs
            callback(e);
            if (generation != generation_ || !isActiveAndEnabled()) return false;
        }
        SendAnimationEvent(gameObject(), e);
        if (generation != generation_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

void AnimationPlayer::Advance(float seconds) {
    EnsureBound();
    if (!anim_) return;
    // Handlers may change the rig: hold on to this one's data while its events go out.
    std::shared_ptr<const Rig> keep = rig_;
    const uint32_t gen = generation_;
    // Comes before the checks on time, so even a step of 0 seconds delivers the first frame's
    // events.
    if (enterPending_) {
        enterPending_ = false;
        if (!Fire(anim_->frames[static_cast<size_t>(frame_)].events, gen)) return;
    }
    if (complete_ && !loop) return;
    double dt = static_cast<double>(seconds) * std::max(0.f, timeScale);
    // Written as a negated test so that a NaN step is turned away along with zero and negative
    // ones.
    if (!(dt > 0.0)) return;
    const auto& frames = anim_->frames;
    const double duration = anim_->duration;
    // If loop is switched on after the end was reached, playback goes on from the end: with a
    // duration of 1 and a step of 0.1, t is 1.1 and wraps to 0.1.
    double t = (complete_ ? duration : time_) + dt;
    complete_ = false;
    // A step over many passes (a huge time scale) skips the passes in between, events and all.
    double fromStart = t - frames[static_cast<size_t>(frame_)].start;
    if (loop && fromStart > 2.0 * duration) {
        // Leaves at least one full pass to be walked normally. With a duration of 1, frame 0 and t
        // = 5.3, skip is 4, so t becomes 1.3; the loop below wraps once more to 0.3, and loops_
        // has grown by 5.
        double skip = std::floor(fromStart / duration) - 1.0;
        t -= skip * duration;
        loops_ += static_cast<int>(skip);
    }
    // Enters each frame on the way, so a long step loses no events: with three frames of 0.1 s,
    // going from 0.05 to 0.25 applies and fires frame 1, then frame 2.
    while (t >= frames[static_cast<size_t>(frame_)].end) {
        if (static_cast<size_t>(frame_) + 1 < frames.size()) {
            ++frame_;
        } else if (loop) {
            // Subtracting the duration, rather than setting t to 0, carries the overshoot into the
            // next pass and keeps loops in time.
            t -= duration;
            frame_ = 0;
            ++loops_;
        } else {
            time_ = duration;
            // The state is final before onComplete runs and nothing is written after it, so an
            // animation started in the callback keeps its own time.
            complete_ = true;
            if (onComplete) {
                auto callback = onComplete;
                callback(animName_);
            }
            return;
        }
        // While the events go out, Time() gives the start of the entered frame; the exact time is
        // stored only after the last frame of this step.
        time_ = frames[static_cast<size_t>(frame_)].start;
        ApplyFrame();
        if (!Fire(frames[static_cast<size_t>(frame_)].events, gen)) return;
    }
    time_ = t;
}

void AnimationPlayer::LateUpdate(float deltaTime) {
    // Advancing here as well would move the clock twice per frame.
    if (driver_) return;
    Advance(unscaledTime ? engine().time().unscaledDeltaTime : deltaTime);
}

SpriteRenderer* AnimationPlayer::Part(const std::string& name) const {
    if (!rig_) return nullptr;
    int i = rig_->FindPart(name);
    // The index from the rig fits parts_ because Bind keeps both in the same order. The result is
    // also null for a part that could not be made or whose renderer is gone.
    return i < 0 ? nullptr : parts_[static_cast<size_t>(i)].renderer.Get();
}

}  // namespace engine
