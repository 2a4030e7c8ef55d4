#pragma once
// Tweens: changes of a transform or of a value over time, with easing, delays, loops and
// sequences. The engine owns one Tweens and ticks it once per frame after Update. Game code
// starts tweens through it and keeps TweenHandles: a handle is only an id, so it stays safe
// to use (and does nothing) once its tween has finished, been killed or lost its target.
//
//   auto& tw = engine.tweens();
//   tw.Move(obj, {3, 4}, 0.5f).SetEase(EaseType::OutQuad).SetDelay(0.1f).OnComplete([] { ... });
//   tw.Sequence(owner)
//       .Append(tw.Scale(obj, {1.2f, 1.2f}, 0.1f))
//       .Append(tw.Scale(obj, {1.f, 1.f}, 0.1f))
//       .SetLoops(-1, LoopType::Yoyo);
//
// Timing rules worth knowing:
// - A tween starts when its delay is over: that is when it reads its start value (so an
//   object moved during the delay starts from where it is then), and when OnStart runs.
// - On completion the exact end value is set, whatever the frame steps were.
// - Tweens created while Tick runs (from a callback) get their first step on the next Tick.
// - A tween bound to an object dies silently (no callbacks at all) once the object is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class GameObject;
class Tweens;
struct TweenSlot;
enum class TweenKind : uint8_t;

enum class EaseType {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1]; t is clamped, so 0 maps to exactly 0 and 1 to exactly 1.
// Back and Elastic overshoot in between.
float Ease(EaseType type, float t);

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended (single tweens only;
                  // a sequence treats it as Restart)
};

// A reference to a running tween or sequence. Every call on a handle whose tween is gone is
// a no-op; the queries answer false / 0.
class TweenHandle {
public:
    TweenHandle() = default;

    // Still there: not finished, not killed, target alive (as of the last Tick).
    bool IsActive() const;
    // Active and not paused (a tween inside a sequence follows its outermost sequence).
    bool IsPlaying() const;
    // Length of one loop in seconds, without the delay.
    float Duration() const;

    TweenHandle& SetEase(EaseType ease);
    // Only before the tween starts; a tween already inside a sequence keeps its place.
    TweenHandle& SetDelay(float seconds);
    // count >= 1, or -1 for forever (inside a sequence forever counts as once).
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is taken as an offset from the start value (read when the tween starts).
    TweenHandle& SetRelative(bool relative = true);
    // Runs on unscaled time, so it keeps playing while timeScale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Binds a value tween or a sequence to an object's lifetime. Transform tweens are always
    // bound to the object they move and ignore this.
    TweenHandle& SetTarget(GameObject* target);

    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    // Once, when the last loop ends (or Kill(true) jumps there). Inside a sequence: every time
    // the sequence plays the tween to its end.
    TweenHandle& OnComplete(std::function<void()> fn);
    // When the tween goes away: after completing or when killed, not when its target died.
    TweenHandle& OnKill(std::function<void()> fn);

    // Ends the tween; with `complete` it first jumps to the end (a tween looping forever stops
    // at the end of its current loop) and OnComplete runs. Ignored for a tween inside a
    // sequence: the sequence controls it.
    void Kill(bool complete = false);
    TweenHandle& Pause();
    TweenHandle& Play();

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.owner_.Get() == b.owner_.Get() && a.index_ == b.index_ && a.gen_ == b.gen_;
    }

protected:
    friend class Tweens;
    TweenHandle(Tweens* owner, uint32_t index, uint32_t gen);
    TweenSlot* Slot() const;

    Ref<Tweens> owner_;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// A timeline of tweens and callbacks. Its layout can only change before it starts.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // After everything added so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same start as the last thing added (tween, interval or callback).
    SequenceHandle& Join(const TweenHandle& tween);
    // At a time from the start of the sequence.
    SequenceHandle& Insert(float atTime, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    // Callbacks run when the play position passes them going forward (so once per loop, and
    // not on the way back of a yoyo loop).
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float atTime, std::function<void()> fn);

    SequenceHandle& SetEase(EaseType) = delete;  // a sequence plays its parts with their own ease
    SequenceHandle& SetDelay(float seconds) {
        TweenHandle::SetDelay(seconds);
        return *this;
    }
    SequenceHandle& SetLoops(int count, LoopType type = LoopType::Restart) {
        TweenHandle::SetLoops(count, type);
        return *this;
    }
    SequenceHandle& SetUnscaled(bool unscaled = true) {
        TweenHandle::SetUnscaled(unscaled);
        return *this;
    }
    SequenceHandle& SetTarget(GameObject* target) {
        TweenHandle::SetTarget(target);
        return *this;
    }
    SequenceHandle& OnStart(std::function<void()> fn) {
        TweenHandle::OnStart(std::move(fn));
        return *this;
    }
    SequenceHandle& OnUpdate(std::function<void()> fn) {
        TweenHandle::OnUpdate(std::move(fn));
        return *this;
    }
    SequenceHandle& OnComplete(std::function<void()> fn) {
        TweenHandle::OnComplete(std::move(fn));
        return *this;
    }
    SequenceHandle& OnKill(std::function<void()> fn) {
        TweenHandle::OnKill(std::move(fn));
        return *this;
    }
    SequenceHandle& Pause() {
        TweenHandle::Pause();
        return *this;
    }
    SequenceHandle& Play() {
        TweenHandle::Play();
        return *this;
    }

private:
    friend class Tweens;
    SequenceHandle(Tweens* owner, uint32_t index, uint32_t gen) : TweenHandle(owner, index, gen) {}
};

class Tweens : public Tracked {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Transform tweens; the target must not be null (NullReferenceError) and the duration must
    // not be negative (ArgumentOutOfRangeError). The default ease is OutQuad.
    TweenHandle Move(GameObject* target, Vec2 to, float duration);          // world position
    TweenHandle MoveLocal(GameObject* target, Vec2 to, float duration);     // local position
    TweenHandle Scale(GameObject* target, Vec2 to, float duration);         // local scale
    TweenHandle Rotate(GameObject* target, float degrees, float duration);  // local rotation
    // A world move whose end point is read again on every step; it ends exactly on the point
    // the function gives at the last step.
    TweenHandle Follow(GameObject* target, std::function<Vec2()> goal, float duration);
    // The same, chasing an object; if that object goes away, the move ends where it was last.
    TweenHandle Follow(GameObject* target, GameObject* goal, float duration);

    // Value tweens: the setter gets the value on every step; `target` optionally binds the
    // tween to an object's lifetime.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                      GameObject* target = nullptr);
    TweenHandle ValueVec2(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter,
                          GameObject* target = nullptr);
    TweenHandle ValueColor(Color from, Color to, float duration, std::function<void(Color)> setter,
                           GameObject* target = nullptr);

    // An empty sequence, optionally bound to an object's lifetime.
    SequenceHandle Sequence(GameObject* target = nullptr);

    // Advances every tween by one frame: unscaled tweens by `unscaledDelta`, the others by
    // `scaledDelta`.
    void Tick(float scaledDelta, float unscaledDelta);

    // Kills every tween and sequence bound to `target`; returns how many.
    int Kill(GameObject* target, bool complete = false);
    void KillAll(bool complete = false);
    // Whether any live tween (also one inside a sequence) is bound to `target`.
    bool IsTweening(const GameObject* target) const;
    // Live tweens and sequences that are not inside a sequence.
    int ActiveCount() const;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    struct Busy;
    enum class Place { Append, Join, Insert };

    TweenSlot* Find(uint32_t index, uint32_t gen) const;
    uint32_t Create(TweenKind kind, GameObject* target, float duration);
    TweenHandle HandleOf(uint32_t index);
    TweenHandle MakeTransform(TweenKind kind, GameObject* target, const char* what, float duration, const float* to,
                              int comps);
    TweenHandle MakeValue(const float* from, const float* to, int comps, float duration,
                          std::function<void(const float*)> apply, GameObject* target);

    bool GotoTime(uint32_t index, double time, bool forceEnd);
    bool WalkSequence(uint32_t index, double active, bool finished, int64_t lastCycle);
    bool SeqLocalTo(uint32_t index, double local);
    bool Render(TweenSlot& s, double active, bool finished, int64_t lastCycle);
    bool Invoke(uint32_t index, std::function<void()> TweenSlot::*callback);
    void KillNow(uint32_t index, bool complete);
    void KillInternal(uint32_t index, bool callbacks);
    void MarkDead(uint32_t index);
    void Flush();
    void AddToSequence(uint32_t seqIndex, uint32_t seqGen, const TweenHandle& child, Place place, double at);
    void AddCallback(uint32_t seqIndex, uint32_t seqGen, std::function<void()> fn, bool append, double at);
    void AddInterval(uint32_t seqIndex, uint32_t seqGen, double seconds);

    std::vector<std::unique_ptr<TweenSlot>> slots_;  // slots keep their address while they live
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // outermost tweens in creation order
    std::vector<uint32_t> dead_;    // killed, freed once no walk or callback is running
    int busy_ = 0;
    bool ticking_ = false;
    bool compact_ = false;
};

}  // namespace engine
