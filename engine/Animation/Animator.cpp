/*
 * Runs a controller's states on an object and its children, moving between them as parameters
 * change and clips end. Binding turns each clip track into a channel (target object, property,
 * rest value) and has to come before Enter, which indexes those channels. Parameter setters and
 * Advance both go through FindTransition and Take, so their state changes end in Enter, as Play
 * and Bind do directly. Advance poses the object before it sends tween events; since handlers can
 * call back in here, each send is checked against generation_, which Enter raises, and the step is
 * abandoned once they differ.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

namespace {
// CurrentState returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
// Enough passes of a looping clip in one step to send every end event a sane step can
// cross; a larger step (a huge speed) folds the rest away.
constexpr int kMaxPassesPerStep = 4;
// Transitions followed in a row at one look.
constexpr int kMaxChain = 8;
}  // namespace

// The strings are the keys that templates set, so renaming one breaks the templates that use it.
void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("entryState", &Animator::entryState)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

std::string Animator::Where() const { return "Animator on '" + AnimationObjectPath(gameObject()) + "'"; }

// ---------------------------------------------------------------- binding

void Animator::Awake() { EnsureBound(); }

// Picks up a `controller` name that was written straight into the field. failed_ remembers the
// last name that could not be found, so a bad name is looked up and logged once here rather than
// on every step.
void Animator::EnsureBound() {
    if (controller.empty() || controller == bound_ || controller == failed_) return;
    Bind(controller);
}

// The field takes the new name even when binding fails, so it can differ from bound_, which names
// the controller really in use. Passing the name already bound binds again and restarts in the
// entry state.
bool Animator::SetController(const std::string& name) {
    controller = name;
    return Bind(name);
}

bool Animator::Bind(const std::string& name) {
    std::shared_ptr<const AnimatorController> found =
        name.empty() ? nullptr : AnimationLibrary::Current().FindController(name);
    // Nothing of the current binding has been touched yet, so on failure the old controller, its
    // channels and its state carry on.
    if (!found) {
        Log::Error("{}: cannot use the animator controller '{}'{}.", Where(), name,
                   controller_ ? "; it keeps '" + bound_ + "'" : std::string());
        failed_ = name;
        return false;
    }
    controller_ = std::move(found);
    bound_ = name;
    failed_.clear();
    // Each controller gets its own round of "no receiver" warnings.
    unheard_.clear();
    // The order matters: Enter reads stateChannels_ and channels_, and transitions read values_,
    // so all three must fit the new controller before its first state is entered.
    BindChannels(true);
    ResetParameters();
    if (!entryState.empty() && controller_->FindState(entryState) < 0)
        Log::Error("{}: the controller '{}' has no state '{}' to start in; it starts in '{}'.", Where(), name,
                   entryState, controller_->states[static_cast<size_t>(controller_->entry)].name);
    Enter(EntryIndex());
    // Tells the OnEnable that follows Awake that the entry state has already been started.
    justBound_ = true;
    return true;
}

// Keeps the current state, its time and the parameters; position, scale and rotation channels
// whose object is still the same keep their old rest values too.
void Animator::Rebind() {
    if (controller_) BindChannels(false);
}

// Rebuilds channels_, the per-state track lists and the player link from controller_. With
// captureRest, position, scale and rotation rest values are read from the objects as they stand
// now; without it, a channel that existed before hands its rest value on.
void Animator::BindChannels(bool captureRest) {
    GameObject* self = gameObject();
    std::vector<Channel> old = std::move(channels_);
    channels_.clear();
    stateChannels_.assign(controller_->states.size(), {});
    // Returns the index of the channel for a track's target and property, making it on first use.
    // Clips that animate the same property of the same object share one channel and so one rest
    // value. Gives -1 when the target cannot be found.
    auto channelOf = [&](const ClipTrack& track) -> int {
        for (size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].target == track.target && channels_[i].property == track.property)
                return static_cast<int>(i);
        Channel c;
        c.target = track.target;
        c.property = track.property;
        GameObject* o = track.target.empty() ? self : self->Find(track.target);
        if (!o) {
            Log::Error("{}: the controller '{}' animates '{}', which is not below this object.", Where(), bound_,
                       track.target);
            return -1;
        }
        c.object = o;
        const Channel* before = nullptr;
        // The object must match as well as the name: a new child under an old name has its own
        // rest value, not that of the one it replaced.
        for (const auto& oc : old)
            if (oc.target == c.target && oc.property == c.property && oc.object.Get() == o) before = &oc;
        // A running clip has already moved the object, so reading it again would count the
        // animation twice. With a rest x of 2 and a clip offset of 5 the object stands at 7;
        // taking 7 as rest would put it at 12 on the next sample.
        if (before && !captureRest)
            c.rest = before->rest;
        else if (c.property == ClipProperty::Position)
            c.rest = o->localPosition();
        else if (c.property == ClipProperty::Scale)
            c.rest = o->localScale();
        else if (c.property == ClipProperty::Rotation)
            c.rest = {o->localRotation(), 0.f};
        if (c.property == ClipProperty::Alpha) {
            for (auto* r : o->GetComponentsInChildren<SpriteRenderer>(true)) {
                float restAlpha = r->color.a;
                if (before)
                    for (const auto& [ref, a] : before->renderers)
                        if (ref.Get() == r) restAlpha = a;
                c.renderers.emplace_back(r, restAlpha);
            }
            for (auto* comp : o->GetComponentsInChildren<Component>(true))
                if (ComponentCast<AnimatedAlpha>(comp)) c.alphaReceivers.emplace_back(comp);
        }
        channels_.push_back(std::move(c));
        return static_cast<int>(channels_.size() - 1);
    };
    bool wantsPlayer = false;
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const AnimatorState& st = controller_->states[s];
        if (!st.animation.empty()) wantsPlayer = true;
        if (st.clip < 0) continue;
        // Entry i belongs to track i of the clip. A missing target still adds its -1, because
        // Sample pairs the two lists by position.
        for (const ClipTrack& track : controller_->clips[static_cast<size_t>(st.clip)].tracks)
            stateChannels_[s].push_back(channelOf(track));
    }
    // Clips no state plays still name rest values worth keeping.
    for (const TweenClip& clip : controller_->clips)
        for (const ClipTrack& track : clip.tracks) channelOf(track);

    // Let go of the old player before looking for one, as the new search may find another or none.
    if (AnimationPlayer* p = player_.Get()) p->SetDriver(nullptr);
    player_.Reset();
    if (wantsPlayer) {
        AnimationPlayer* p = self->GetComponentInChildren<AnimationPlayer>(true);
        if (!p)
            Log::Error("{}: the controller '{}' plays animations, but there is no AnimationPlayer here.", Where(),
                       bound_);
        else {
            p->SetDriver(this);
            player_ = p;
        }
    }
}

// values_ runs parallel to the controller's parameters: the index FindParameter returns is used
// for both, and a transition's trigger and bools hold such indices as well.
void Animator::ResetParameters() {
    values_.assign(controller_->parameters.size(), false);
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters[i].defaultValue;
}

// An entryState the controller does not know falls back to the controller's own entry; Bind has
// logged it by then.
int Animator::EntryIndex() const {
    int s = entryState.empty() ? -1 : controller_->FindState(entryState);
    return s >= 0 ? s : controller_->entry;
}

void Animator::OnEnable() {
    EnsureBound();
    // Binding has just started the entry state (Awake, right before this).
    if (justBound_) {
        justBound_ = false;
        return;
    }
    // With keepStateOnDisable the state, its time and the parameters stay as they were, and the
    // next step goes on from there.
    if (!controller_ || (keepStateOnDisable && state_ >= 0)) return;
    ResetParameters();
    Enter(EntryIndex());
}

// Without this, an animator bound and then switched off would skip its restart at the next enable.
void Animator::OnDisable() { justBound_ = false; }

// The player may outlive this animator, so it must not be left pointing at it as its driver.
void Animator::OnDestroy() {
    if (AnimationPlayer* p = player_.Get()) p->SetDriver(nullptr);
}

// ---------------------------------------------------------------- parameters

void Animator::NoParameter(const char* kind, const std::string& name) const {
    if (controller_)
        Log::Error("{}: no {} '{}' in the controller '{}'.", Where(), kind, name, bound_);
    else
        Log::Error("{}: no controller, so no {} '{}'.", Where(), kind, name);
}

// The kind is checked as well as the name, so a bool cannot be set as a trigger. The value is
// stored before CheckNow: if no transition takes it at once, it waits for a later look.
void Animator::SetTrigger(const std::string& name) {
    EnsureBound();
    int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters[static_cast<size_t>(p)].kind != AnimatorParameter::Kind::Trigger) {
        NoParameter("trigger", name);
        return;
    }
    values_[static_cast<size_t>(p)] = true;
    CheckNow();
}

// Clearing a trigger does not look at the transitions, unlike setting one.
void Animator::ResetTrigger(const std::string& name) {
    EnsureBound();
    int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters[static_cast<size_t>(p)].kind != AnimatorParameter::Kind::Trigger) {
        NoParameter("trigger", name);
        return;
    }
    values_[static_cast<size_t>(p)] = false;
}

// An unknown name or a parameter of another kind simply gives false here, with no log, unlike
// GetBool.
bool Animator::IsTriggerSet(const std::string& name) const {
    int p = controller_ ? controller_->FindParameter(name) : -1;
    return p >= 0 && controller_->parameters[static_cast<size_t>(p)].kind == AnimatorParameter::Kind::Trigger &&
           values_[static_cast<size_t>(p)];
}

void Animator::SetBool(const std::string& name, bool value) {
    EnsureBound();
    int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters[static_cast<size_t>(p)].kind != AnimatorParameter::Kind::Bool) {
        NoParameter("bool", name);
        return;
    }
    values_[static_cast<size_t>(p)] = value;
    CheckNow();
}

void Animator::CheckNow() {
    // Only a running animator moves; an inactive one starts over when it is enabled anyway.
    if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
    FollowTransitions();
}

// Repeats find and take until nothing matches or kMaxChain transitions have been taken. Whatever
// still matches after that waits for the next look.
void Animator::FollowTransitions() {
    // Entering a state clears its end, so only triggers and bools can chain; the cap stops a
    // bool-only "self" transition from spinning.
    for (int i = 0; i < kMaxChain; ++i) {
        const AnimatorTransition* t = FindTransition();
        if (!t) return;
        Take(*t);
    }
}

bool Animator::GetBool(const std::string& name) const {
    int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters[static_cast<size_t>(p)].kind != AnimatorParameter::Kind::Bool) {
        NoParameter("bool", name);
        return false;
    }
    return values_[static_cast<size_t>(p)];
}

bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

const std::string& Animator::CurrentState() const {
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : kNoState;
}

// Goes straight to Enter, so no trigger is used up and conditions are not looked at. Playing the
// current state restarts it.
bool Animator::Play(const std::string& state) {
    EnsureBound();
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        if (controller_)
            Log::Error("{}: no state '{}' in the controller '{}'.", Where(), state, bound_);
        else
            Log::Error("{}: no controller, so no state '{}'.", Where(), state);
        return false;
    }
    Enter(s);
    return true;
}

// Asks the tween clip first and the player animation second, the same order in which Advance picks
// what to step.
float Animator::ClipLength() const {
    if (!controller_ || state_ < 0) return 0.f;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    if (st.clip >= 0) return controller_->clips[static_cast<size_t>(st.clip)].duration;
    if (!st.animation.empty() && player_) return player_->AnimationDuration(st.animation);
    return 0.f;
}

float Animator::NormalizedTime() const {
    // Checked first so that an ended clip of zero length also reads 1, and not the 0 given when
    // there is no length.
    if (ended_) return 1.f;
    float length = ClipLength();
    return length > 0.f ? stateTime_ / length : 0.f;
}

// Starts a state from time 0; `state` must be a valid index. Raising generation_ even when the
// same state is entered again lets a step that is under way notice the restart.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0.f;
    ended_ = false;
    firstStep_ = true;
    playerLoops_ = 0;
    ++generation_;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state)];
    const std::vector<int>& mine = stateChannels_[static_cast<size_t>(state)];
    // Channels that this state's clip does not drive get the neutral value: 0 as an offset for
    // position and rotation, 1 as a factor for scale and alpha. ApplyChannel turns that into the
    // rest value.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (std::find(mine.begin(), mine.end(), static_cast<int>(i)) == mine.end()) {
            Channel& c = channels_[i];
            ApplyChannel(c, c.property == ClipProperty::Position   ? Vec2{}
                            : c.property == ClipProperty::Rotation ? Vec2{}
                                                                   : Vec2::One());
        }
    if (!st.animation.empty())
        if (AnimationPlayer* p = player_.Get()) p->SetAnimation(st.animation, st.loop);
    // Poses the first key right away, so the object does not show the previous state's pose until
    // the next step.
    Sample();
}

// Writes the clip's pose at stateTime_. Tracks without a target (-1) are passed over, and a state
// without a tween clip does nothing.
void Animator::Sample() {
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    if (st.clip < 0) return;
    const TweenClip& clip = controller_->clips[static_cast<size_t>(st.clip)];
    const std::vector<int>& mine = stateChannels_[static_cast<size_t>(state_)];
    for (size_t i = 0; i < clip.tracks.size() && i < mine.size(); ++i)
        if (mine[i] >= 0) ApplyChannel(channels_[static_cast<size_t>(mine[i])], clip.tracks[i].Sample(stateTime_));
}

// Clip values are relative to rest: position and rotation add, scale and alpha multiply. A rest
// scale of 2 with a key of 1.5 gives 3, and a renderer alpha of 0.8 with a key of 0.5 gives 0.4.
// Alpha receivers get the bare 0.5. Objects that are gone are skipped.
void Animator::ApplyChannel(Channel& c, Vec2 value) {
    GameObject* o = c.object.Get();
    if (!o) return;
    switch (c.property) {
        case ClipProperty::Position:
            o->SetLocalPosition(c.rest + value);
            break;
        case ClipProperty::Scale:
            o->SetLocalScale({c.rest.x * value.x, c.rest.y * value.y});
            break;
        case ClipProperty::Rotation:
            o->SetLocalRotation(c.rest.x + value.x);
            break;
        case ClipProperty::Alpha:
            for (auto& [ref, restAlpha] : c.renderers)
                if (SpriteRenderer* r = ref.Get()) r->color.a = restAlpha * value.x;
            for (auto& ref : c.alphaReceivers)
                if (auto* a = ComponentCast<AnimatedAlpha>(ref.Get())) a->SetAnimatedAlpha(value.x);
            break;
    }
}

// ---------------------------------------------------------------- stepping

const AnimatorTransition* Animator::FindTransition() {
    for (const AnimatorTransition& t : controller_->transitions) {
        if (t.from >= 0 && t.from != state_) continue;
        if (t.from < 0 && t.to == state_ && !t.self) continue;
        if (t.trigger >= 0 && !values_[static_cast<size_t>(t.trigger)]) continue;
        bool ok = true;
        for (const auto& [p, v] : t.bools)
            if (values_[static_cast<size_t>(p)] != v) ok = false;
        if (!ok) continue;
        // ended_ stays true for a finished non-looping clip, so an at-end transition that also
        // needs a trigger can still fire many steps later.
        if (t.atEnd && !ended_) continue;
        return &t;
    }
    return nullptr;
}

bool Animator::Take(const AnimatorTransition& t) {
    // Cleared before entering, so the same trigger cannot also drive the next transition in the
    // chain.
    if (t.trigger >= 0) values_[static_cast<size_t>(t.trigger)] = false;
    Enter(t.to);
    return true;
}

// `generation` is the value the caller saw before sending. Each event nobody receives is warned
// about once per binding, as unheard_ keeps the names already reported.
bool Animator::Send(const std::string& event, uint32_t generation) {
    if (SendAnimationEvent(gameObject(), event) == 0 && unheard_.insert(event).second)
        Log::Warning("{}: no component here receives the animation event '{}'.", Where(), event);
    return generation == generation_ && isActiveAndEnabled();
}

void Animator::Advance(float seconds) {
    EnsureBound();
    justBound_ = false;
    if (!controller_ || state_ < 0) return;
    // st and clip below are references into the controller, so it has to live until this step
    // returns even if a handler binds another one.
    std::shared_ptr<const AnimatorController> keep = controller_;  // handlers may swap the controller
    FollowTransitions();
    // Read after the transitions, since those may have raised it; from here on a change means that
    // a handler moved the state.
    uint32_t gen = generation_;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    // The speeds multiply: 0.02 s at speed 2 in a state of speed 0.5 steps 0.02 s. A negative
    // product becomes 0, so clips do not run backwards.
    double dt = std::max(0.0, static_cast<double>(seconds) * speed * st.speed);
    bool endedNow = false;

    if (st.clip >= 0) {
        const TweenClip& clip = controller_->clips[static_cast<size_t>(st.clip)];
        const double length = clip.duration;
        // Events in (lo, hi]; the first step of a state also takes those at lo (its start).
        auto fire = [&](double lo, double hi, bool fromStart) {
            for (const ClipEvent& e : clip.events)
                if ((e.time > lo || (fromStart && e.time >= lo)) && e.time <= hi)
                    if (!Send(e.name, gen)) return false;
            return true;
        };
        bool first = firstStep_;
        firstStep_ = false;
        if (!ended_ && !st.loop) {
            double from = stateTime_;
            // The time stops exactly at the clip's end, so the last key is posed and events lying
            // at the end are still within the range.
            double to = from + dt;
            bool reached = to >= length;
            if (reached) to = length;
            stateTime_ = static_cast<float>(to);
            Sample();
            if (!fire(from, to, first)) return;
            if (reached) {
                ended_ = true;
                endedNow = true;
                if (!st.onEnd.empty() && !Send(st.onEnd, gen)) return;
            }
        } else if (st.loop) {
            double cursor = stateTime_;
            double remaining = dt;
            double end = cursor + remaining;
            // With length 1, a time of 0.75 and a step of 0.5, the end is 1.25 and the pose wraps
            // to 0.25. The loop below then sends (0.75, 1], the end event, and the events from 0
            // to 0.25.
            stateTime_ = static_cast<float>(end < length ? end : std::fmod(end, length));
            Sample();
            for (int pass = 0; cursor + remaining >= length; ++pass) {
                if (pass >= kMaxPassesPerStep) {
                    // Keeps only the part of the last pass, so the events sent below agree with
                    // the pose. With length 1, a step of 10.5 from 0 sends four full passes, then
                    // drops from 6.5 to 0.5.
                    remaining = std::fmod(cursor + remaining, length);
                    cursor = 0.0;
                    break;
                }
                if (!fire(cursor, length, first)) return;
                endedNow = true;
                if (!st.onEnd.empty() && !Send(st.onEnd, gen)) return;
                remaining -= length - cursor;
                cursor = 0.0;
                first = true;  // the next pass starts at 0 and takes what lies there
            }
            if (!fire(cursor, cursor + remaining, first)) return;
        }
    } else if (!st.animation.empty()) {
        if (AnimationPlayer* p = player_.Get()) {
            p->Advance(static_cast<float>(dt));
            // Stepping the player may itself run handlers, so the state is checked again before
            // its time and end are read.
            if (gen != generation_ || !isActiveAndEnabled()) return;
            stateTime_ = p->Time();
            if (!st.loop && p->IsComplete() && !ended_) {
                ended_ = true;
                endedNow = true;
                if (!st.onEnd.empty() && !Send(st.onEnd, gen)) return;
            } else if (st.loop && p->LoopCount() > playerLoops_) {
                playerLoops_ = p->LoopCount();
                endedNow = true;
                if (!st.onEnd.empty() && !Send(st.onEnd, gen)) return;
            }
        }
    } else {
        // A state with nothing to play just counts time. It does not end, so at-end transitions do
        // not leave it.
        stateTime_ += static_cast<float>(dt);
    }

    if (endedNow) {
        // A looping clip counts as ended only in the step that finished a pass.
        bool was = ended_;
        // FindTransition reads ended_, so it is raised just for this look and put back before
        // Take. A looping state that stays put thus goes on running.
        ended_ = true;
        const AnimatorTransition* t = FindTransition();
        ended_ = was;
        if (t) {
            Take(*t);
            FollowTransitions();
        }
    }
}

void Animator::LateUpdate(float deltaTime) { Advance(unscaledTime ? engine().time().unscaledDeltaTime : deltaTime); }

}  // namespace engine
