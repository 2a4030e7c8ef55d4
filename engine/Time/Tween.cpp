/*
 * Animates object transforms and plain values over time, alone or laid out in sequences. Tweens
 * live in pooled slots that handles reach by index and generation, so a handle to a finished tween
 * finds nothing. Tick advances the tweens outside sequences; GotoTime starts, renders and
 * completes them, and a sequence passes its position to its parts through WalkSequence and
 * SeqLocalTo. Callbacks may create or kill tweens mid-walk, so killing only marks a slot Dead, and
 * Flush recycles it when the outermost Busy scope ends. A sequence must be filled before it
 * starts, because its layout is fixed from then on.
 */
#include "engine/Time/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace engine {

namespace {

// Stands for "no slot" wherever a slot index is stored: a tween without a parent, or a sequence
// item that is a callback.
constexpr uint32_t kNone = 0xFFFFFFFFu;
// Frame deltas are floats and their sums drift by a few ulps: a tween whose steps add up to
// its duration within this much counts as done, so it never finishes a frame late.
constexpr double kEps = 1e-5;
constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at height 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1; the
// later ones dip to 0.75, 0.9375 and 0.984375. At t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.f / d1) return n1 * t * t;
    if (t < 2.f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Pow(float b, float e) { return std::pow(b, e); }

}  // namespace

// Maps progress 0..1 to eased progress. The result is exactly 0 and 1 at the ends, but Back and
// Elastic leave that range in between, so setters must cope with values beyond `from` and `to`.
float Ease(EaseType type, float t) {
    // Render compares the result with 0 and 1 to hit the end values exactly, and not every formula
    // gets there alone: InExpo at 0 would give 2^-10, about 0.001.
    if (!(t > 0.f)) return 0.f;  // NaN lands here too
    if (t >= 1.f) return 1.f;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.f;
    // Angular speeds of the elastic waves. With 10t inside the sine, c4 makes one swing last 0.3
    // of the tween; with 20t, c5 makes it 0.225.
    constexpr float c4 = 2.f * kPi / 3.f, c5 = 2.f * kPi / 4.5f;
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case EaseType::OutSine:
            return std::sin(t * kPi / 2.f);
        case EaseType::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case EaseType::InOutQuad:
            // The InOut curves squeeze the In shape into the first half and its mirror image into
            // the second, meeting at 0.5. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - Pow(-2.f * t + 2.f, 2.f) / 2.f;
        case EaseType::InCubic:
            return t * t * t;
        case EaseType::OutCubic:
            return 1.f - Pow(1.f - t, 3.f);
        case EaseType::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - Pow(-2.f * t + 2.f, 3.f) / 2.f;
        case EaseType::InQuart:
            return t * t * t * t;
        case EaseType::OutQuart:
            return 1.f - Pow(1.f - t, 4.f);
        case EaseType::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - Pow(-2.f * t + 2.f, 4.f) / 2.f;
        case EaseType::InExpo:
            return Pow(2.f, 10.f * t - 10.f);
        case EaseType::OutExpo:
            return 1.f - Pow(2.f, -10.f * t);
        case EaseType::InOutExpo:
            return t < 0.5f ? Pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - Pow(2.f, -20.f * t + 10.f)) / 2.f;
        case EaseType::InBack:
            // Pulls back below the start before moving on: t = 0.5 gives about -0.088.
            return c3 * t * t * t - c1 * t * t;
        case EaseType::OutBack:
            return 1.f + c3 * Pow(t - 1.f, 3.f) + c1 * Pow(t - 1.f, 2.f);
        case EaseType::InOutBack:
            return t < 0.5f ? (Pow(2.f * t, 2.f) * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                            : (Pow(2.f * t - 2.f, 2.f) * ((c2 + 1.f) * (t * 2.f - 2.f) + c2) + 2.f) / 2.f;
        case EaseType::InElastic:
            return -Pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c4);
        case EaseType::OutElastic:
            return Pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
        case EaseType::InOutElastic:
            return t < 0.5f ? -(Pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f
                            : (Pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f + 1.f;
        case EaseType::InBounce:
            // OutBounce played from the other end, so the small bounces come first.
            return 1.f - OutBounce(1.f - t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enum, which then plays as linear.
    return t;
}

enum class TweenKind : uint8_t { Move, MoveLocal, Scale, Rotate, Follow, Value, Sequence };

// Dead means killed but still waiting for Flush. Its index must not be reused before that, since
// code further up the call stack may still hold a reference to the slot.
enum class SlotState : uint8_t { Free, Live, Dead };

// One part of a sequence. `start` and `span` are seconds on the sequence's own timeline; the
// child's delay and loops are already counted in `span`.
struct SeqItem {
    uint32_t child = kNone;  // kNone: a callback
    std::function<void()> callback;
    double start = 0.0;
    double span = 0.0;
    // Set once a callback has run in the current loop, so that later frames of that loop do not
    // run it again.
    bool fired = false;
};

// All the state of one tween, whatever its kind. Slots are allocated one by one and reached
// through pointers, so a reference to a slot survives a callback that creates tweens and makes the
// slot list grow.
struct TweenSlot {
    // Raised each time the slot is recycled; handles carrying the old number stop matching.
    uint32_t gen = 1;
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Value;
    uint32_t parent = kNone;
    Ref<GameObject> target;
    // Tells a tween that never had a target from one whose target is gone; the reference alone is
    // null in both cases.
    bool bound = false;

    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    EaseType ease = EaseType::OutQuad;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;

    // Position on the tween's own timeline, delay included. Doubles, so a tween looping for
    // hours keeps its precision.
    double time = 0.0;
    // Set when the delay has passed, just before onStart. From then on the delay, the relative
    // flag and a sequence's layout are locked.
    bool started = false;
    // Keeps onComplete from running on every frame spent at the end. A part of a sequence that is
    // rewound clears it and can complete again.
    bool completeFired = false;

    int comps = 1;
    // Transform tweens fill `from` when they start, not when they are created; value tweens are
    // given it up front.
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    std::function<void(const float*)> apply;
    std::function<Vec2()> goal;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Sequences only. Items stay sorted by start (ties in the order they were added).
    std::vector<SeqItem> items;
    double seqDuration = 0.0;
    // Where the latest addition begins; Join places its tween here.
    double lastStart = 0.0;
    double localPos = 0.0;  // position inside the current loop
    int64_t cycle = 0;

    bool Gone() const { return bound && !target; }
    double CycleDuration() const { return kind == TweenKind::Sequence ? seqDuration : duration; }
    // Loops as played: forever only for an outermost tween with a length.
    int64_t Loops() const {
        // A zero length must not loop: endless zero-length loops would never finish, and there is
        // no loop length to divide by.
        if (CycleDuration() <= 0.0) return 1;
        if (loops < 0 && parent != kNone) return 1;
        return loops;
    }
    // In a yoyo the even loops play forwards and the odd ones backwards; other loop types always
    // play forwards.
    bool Forward(int64_t c) const { return loopType != LoopType::Yoyo || c % 2 == 0; }
    int64_t CycleAt(double active) const {
        double d = CycleDuration();
        if (d <= 0.0) return 0;
        // The slack makes a time just short of a loop boundary count as the next loop. With d =
        // 0.5, active = 1.2 gives floor(2.4) = 2, which the clamp below turns into 1 for a tween
        // of two loops.
        auto c = static_cast<int64_t>(std::floor((active + kEps) / d));
        int64_t n = Loops();
        if (c < 0) c = 0;
        if (n >= 0 && c > n - 1) c = n - 1;
        return c;
    }
};

// Held while slots are being walked or callbacks may run. Scopes nest, and only the outermost one
// flushes, so a Kill from inside a callback cannot recycle a slot or shrink the active list under
// a running Tick.
struct Tweens::Busy {
    Tweens& tweens;
    explicit Busy(Tweens& t) : tweens(t) { ++tweens.busy_; }
    ~Busy() {
        if (--tweens.busy_ == 0) tweens.Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

namespace {

// Accepts zero and up. The negated comparison also rejects NaN, which would otherwise poison the
// tween's timeline.
void CheckDuration(const char* param, float seconds) {
    if (!(seconds >= 0.f) || !std::isfinite(seconds)) throw ArgumentOutOfRangeError(param, fmt::format("{}", seconds));
}

}  // namespace

// ---------------- TweenHandle

TweenHandle::TweenHandle(Tweens* owner, uint32_t index, uint32_t gen) : owner_(owner), index_(index), gen_(gen) {}

// Resolves the handle afresh on every call. Null means the tween has ended or its Tweens is gone,
// and the setters then do nothing, so callers can keep stale handles.
TweenSlot* TweenHandle::Slot() const {
    Tweens* t = owner_.Get();
    return t ? t->Find(index_, gen_) : nullptr;
}

bool TweenHandle::IsActive() const {
    TweenSlot* s = Slot();
    return s && !s->Gone();
}

// True also while the delay runs. Only the outermost sequence's pause flag counts, since that is
// the one Tick looks at, hence the climb to the root.
bool TweenHandle::IsPlaying() const {
    TweenSlot* s = Slot();
    if (!s || s->Gone()) return false;
    Tweens* t = owner_.Get();
    while (s->parent != kNone) s = t->slots_[s->parent].get();
    return !s->paused;
}

// The length of one loop, without the delay or the other loops; for a sequence, its length as
// built so far.
float TweenHandle::Duration() const {
    TweenSlot* s = Slot();
    return s ? static_cast<float>(s->CycleDuration()) : 0.f;
}

// May change in mid-flight and takes effect at the next render. On a sequence it has no effect:
// WalkSequence plays the position straight and only the parts are eased.
TweenHandle& TweenHandle::SetEase(EaseType ease) {
    if (TweenSlot* s = Slot()) s->ease = ease;
    return *this;
}

// The argument is checked before the handle, so a bad value throws even when the tween is already
// gone.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    CheckDuration("seconds", seconds);
    TweenSlot* s = Slot();
    if (!s) return *this;
    // A sequence has already counted the delay into the part's span, so a later change would shift
    // it against its neighbours.
    if (s->started || s->parent != kNone) {
        Log::Warning("Tweens: the delay of a tween that started or sits in a sequence cannot change");
        return *this;
    }
    s->delay = seconds;
    return *this;
}

// A count of -1 loops forever. A running tween may be changed too: its total length is worked out
// anew on each step.
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (count == 0 || count < -1) throw ArgumentOutOfRangeError("count", count);
    TweenSlot* s = Slot();
    if (!s) return *this;
    if (s->parent != kNone) {
        Log::Warning("Tweens: the loops of a tween inside a sequence cannot change");
        return *this;
    }
    s->loops = count;
    s->loopType = type;
    return *this;
}

// Ignored after the start, when `to` has already been turned into an absolute value.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    TweenSlot* s = Slot();
    if (s && !s->started) s->relative = relative;
    return *this;
}

// Matters on the outermost tween only: parts of a sequence take their time from the sequence,
// whichever clock that uses.
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenSlot* s = Slot()) s->unscaled = unscaled;
    return *this;
}

// For value tweens and sequences the target only decides lifetime: the tween ends silently when
// the object goes away, and Kill(target) finds it. Null removes the bond.
TweenHandle& TweenHandle::SetTarget(GameObject* target) {
    TweenSlot* s = Slot();
    if (!s) return *this;
    if (s->kind != TweenKind::Value && s->kind != TweenKind::Sequence) {
        Log::Warning("Tweens: a transform tween stays bound to the object it moves");
        return *this;
    }
    s->target = target;
    s->bound = target != nullptr;
    return *this;
}

// Runs once, after the delay and before a transform tween reads its starting value, so the
// callback may still place the object.
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onUpdate = std::move(fn);
    return *this;
}

// Inside a sequence this can run once per pass, because a rewound part completes again.
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onComplete = std::move(fn);
    return *this;
}

// Runs when the tween ends by itself or is killed, but not when its target vanished, nor for a
// part that ends along with its sequence.
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (!Slot()) return;
    owner_.Get()->KillNow(index_, complete);
}

// On a part of a sequence the flag has no effect; pause the sequence instead.
TweenHandle& TweenHandle::Pause() {
    if (TweenSlot* s = Slot()) s->paused = true;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (TweenSlot* s = Slot()) s->paused = false;
    return *this;
}

// ---------------- SequenceHandle

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // The generation goes along so that AddToSequence can ignore the call when this sequence has
    // already ended.
    if (Tweens* t = owner_.Get()) t->AddToSequence(index_, gen_, tween, Tweens::Place::Append, 0.0);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (Tweens* t = owner_.Get()) t->AddToSequence(index_, gen_, tween, Tweens::Place::Join, 0.0);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atTime, const TweenHandle& tween) {
    CheckDuration("atTime", atTime);
    if (Tweens* t = owner_.Get()) t->AddToSequence(index_, gen_, tween, Tweens::Place::Insert, atTime);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    CheckDuration("seconds", seconds);
    if (Tweens* t = owner_.Get()) t->AddInterval(index_, gen_, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Tweens* t = owner_.Get()) t->AddCallback(index_, gen_, std::move(fn), true, 0.0);
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, std::function<void()> fn) {
    CheckDuration("atTime", atTime);
    if (Tweens* t = owner_.Get()) t->AddCallback(index_, gen_, std::move(fn), false, atTime);
    return *this;
}

// ---------------- Tweens: creation

Tweens::Tweens() = default;

Tweens::~Tweens() {
    // Nothing may call back in while the slots go.
    ++busy_;
    // The raised count keeps a Kill made by a captured object's destructor from flushing slots
    // that are being destroyed.
    slots_.clear();
}

// The one gate from handle to slot. Dead slots are hidden as well, so a tween being killed is
// already out of reach in its own onKill.
TweenSlot* Tweens::Find(uint32_t index, uint32_t gen) const {
    if (index >= slots_.size()) return nullptr;
    TweenSlot* s = slots_[index].get();
    return s->gen == gen && s->state == SlotState::Live ? s : nullptr;
}

// Takes a recycled slot if there is one and puts it on the active list. Nothing is applied yet:
// the tween starts at a later Tick, which leaves the caller time to configure it or add it to a
// sequence.
uint32_t Tweens::Create(TweenKind kind, GameObject* target, float duration) {
    CheckDuration("duration", duration);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenSlot>());
    }
    TweenSlot& s = *slots_[index];
    s.state = SlotState::Live;
    s.kind = kind;
    s.duration = duration;
    if (target) {
        s.target = target;
        s.bound = true;
    }
    active_.push_back(index);
    return index;
}

TweenHandle Tweens::HandleOf(uint32_t index) { return TweenHandle(this, index, slots_[index]->gen); }

// Stores only the goal of the move. The starting value is read in GotoTime, so tweens queued one
// after another each start from where the object is by then.
TweenHandle Tweens::MakeTransform(TweenKind kind, GameObject* target, const char* what, float duration, const float* to,
                                  int comps) {
    if (!target) throw NullReferenceError(fmt::format("Tweens.{}: the target object is null", what));
    uint32_t index = Create(kind, target, duration);
    TweenSlot& s = *slots_[index];
    s.comps = comps;
    std::copy(to, to + comps, s.to.begin());
    return HandleOf(index);
}

TweenHandle Tweens::Move(GameObject* target, Vec2 to, float duration) {
    float v[2] = {to.x, to.y};
    return MakeTransform(TweenKind::Move, target, "Move", duration, v, 2);
}

TweenHandle Tweens::MoveLocal(GameObject* target, Vec2 to, float duration) {
    float v[2] = {to.x, to.y};
    return MakeTransform(TweenKind::MoveLocal, target, "MoveLocal", duration, v, 2);
}

TweenHandle Tweens::Scale(GameObject* target, Vec2 to, float duration) {
    float v[2] = {to.x, to.y};
    return MakeTransform(TweenKind::Scale, target, "Scale", duration, v, 2);
}

TweenHandle Tweens::Rotate(GameObject* target, float degrees, float duration) {
    return MakeTransform(TweenKind::Rotate, target, "Rotate", duration, &degrees, 1);
}

TweenHandle Tweens::Follow(GameObject* target, std::function<Vec2()> goal, float duration) {
    if (!goal) throw NullReferenceError("Tweens.Follow: the goal function is empty");
    // Placeholder only: Render asks the goal function for `to` before using it.
    float none[2] = {0.f, 0.f};
    TweenHandle h = MakeTransform(TweenKind::Follow, target, "Follow", duration, none, 2);
    slots_[h.index_]->goal = std::move(goal);
    return h;
}

// Follows the other object while it exists and then its last known position, so losing the goal
// does not end the tween.
TweenHandle Tweens::Follow(GameObject* target, GameObject* goal, float duration) {
    if (!goal) throw NullReferenceError("Tweens.Follow: the goal object is null");
    Ref<GameObject> ref(goal);
    Vec2 last = goal->position();
    return Follow(
        target,
        [ref, last]() mutable {
            if (GameObject* g = ref.Get()) last = g->position();
            return last;
        },
        duration);
}

// Shared by the value tweens. Both ends are copied into arrays of four floats, so `comps` must not
// exceed 4 and the caller's buffers may be temporary.
TweenHandle Tweens::MakeValue(const float* from, const float* to, int comps, float duration,
                              std::function<void(const float*)> apply, GameObject* target) {
    uint32_t index = Create(TweenKind::Value, target, duration);
    TweenSlot& s = *slots_[index];
    s.comps = comps;
    std::copy(from, from + comps, s.from.begin());
    std::copy(to, to + comps, s.to.begin());
    s.apply = std::move(apply);
    return HandleOf(index);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> setter, GameObject* target) {
    if (!setter) throw NullReferenceError("Tweens.Value: the setter is empty");
    return MakeValue(
        &from, &to, 1, duration, [set = std::move(setter)](const float* v) { set(v[0]); }, target);
}

TweenHandle Tweens::ValueVec2(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter,
                              GameObject* target) {
    if (!setter) throw NullReferenceError("Tweens.ValueVec2: the setter is empty");
    float a[2] = {from.x, from.y}, b[2] = {to.x, to.y};
    return MakeValue(
        a, b, 2, duration,
        [set = std::move(setter)](const float* v) {
            set({v[0], v[1]});
        },
        target);
}

TweenHandle Tweens::ValueColor(Color from, Color to, float duration, std::function<void(Color)> setter,
                               GameObject* target) {
    if (!setter) throw NullReferenceError("Tweens.ValueColor: the setter is empty");
    float a[4] = {from.r, from.g, from.b, from.a}, b[4] = {to.r, to.g, to.b, to.a};
    return MakeValue(
        a, b, 4, duration,
        [set = std::move(setter)](const float* v) {
            set({v[0], v[1], v[2], v[3]});
        },
        target);
}

// Starts with no length and grows with each addition. An empty sequence completes on its first
// step, and without a delay it is closed to additions from the next Tick on.
SequenceHandle Tweens::Sequence(GameObject* target) {
    uint32_t index = Create(TweenKind::Sequence, target, 0.f);
    return SequenceHandle(this, index, slots_[index]->gen);
}

// ---------------- sequence layout

void Tweens::AddToSequence(uint32_t seqIndex, uint32_t seqGen, const TweenHandle& child, Place place, double at) {
    TweenSlot* seq = Find(seqIndex, seqGen);
    if (!seq) return;
    if (seq->started || seq->parent != kNone) {
        Log::Warning("Tweens: a sequence cannot change once it has started or sits in another sequence");
        return;
    }
    TweenSlot* c = child.owner_.Get() == this ? Find(child.index_, child.gen_) : nullptr;
    if (!c) {
        Log::Warning("Tweens: cannot add a tween that is gone (or belongs elsewhere) to a sequence");
        return;
    }
    if (c->started || c->parent != kNone) {
        Log::Warning("Tweens: cannot add a tween that already runs or sits in a sequence to a sequence");
        return;
    }
    // The sequence itself is the first one compared, which catches adding it to itself. A longer
    // ring would need a part that already has a parent, and those were refused above.
    for (uint32_t p = seqIndex; p != kNone; p = slots_[p]->parent)
        if (p == child.index_) {
            Log::Warning("Tweens: a sequence cannot contain itself");
            return;
        }
    // An endless part would have no span, and nothing after it could ever be placed.
    if (c->loops < 0) c->loops = 1;
    // Delay plus all loops: a delay of 0.5 and two loops of 1 second take 2.5 seconds. This is
    // fixed now, which is why parts refuse later changes to delay and loops.
    double span = c->delay + c->CycleDuration() * static_cast<double>(c->CycleDuration() > 0.0 ? c->loops : 1);
    // Append starts at the current end, Join together with the latest addition, Insert at the
    // given time.
    double start = place == Place::Append ? seq->seqDuration : place == Place::Join ? seq->lastStart : at;
    SeqItem item;
    item.child = child.index_;
    item.start = start;
    item.span = span;
    // Finds the place after items with an equal start, which keeps ties in the order they were
    // added. SeqLocalTo relies on the sorting to stop early.
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), start,
                                [](double s, const SeqItem& i) { return s < i.start; });
    seq->items.insert(pos, std::move(item));
    seq->lastStart = start;
    seq->seqDuration = std::max(seq->seqDuration, start + span);
    c->parent = seqIndex;
    // The part is still on the active list until the next Flush; meanwhile Tick passes over it
    // because it has a parent.
    compact_ = true;
}

void Tweens::AddCallback(uint32_t seqIndex, uint32_t seqGen, std::function<void()> fn, bool append, double at) {
    TweenSlot* seq = Find(seqIndex, seqGen);
    if (!seq || !fn) return;
    if (seq->started || seq->parent != kNone) {
        Log::Warning("Tweens: a sequence cannot change once it has started or sits in another sequence");
        return;
    }
    SeqItem item;
    item.callback = std::move(fn);
    item.start = append ? seq->seqDuration : at;
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), item.start,
                                [](double s, const SeqItem& i) { return s < i.start; });
    // A Join after this callback starts together with it. The sequence grows if needed, so a
    // callback inserted past the end is still reached.
    seq->lastStart = item.start;
    seq->seqDuration = std::max(seq->seqDuration, item.start);
    seq->items.insert(pos, std::move(item));
}

void Tweens::AddInterval(uint32_t seqIndex, uint32_t seqGen, double seconds) {
    TweenSlot* seq = Find(seqIndex, seqGen);
    if (!seq) return;
    if (seq->started || seq->parent != kNone) {
        Log::Warning("Tweens: a sequence cannot change once it has started or sits in another sequence");
        return;
    }
    // No item is stored; the gap is just extra length. In a sequence of 2 seconds an interval of 1
    // makes it 3, and a following Join starts at 2, together with the gap.
    seq->lastStart = seq->seqDuration;
    seq->seqDuration += seconds;
}

// ---------------- playing

bool Tweens::Invoke(uint32_t index, std::function<void()> TweenSlot::*callback) {
    TweenSlot& s = *slots_[index];
    if (s.*callback) {
        // Run a moved-out copy: the callback may replace itself through its handle, and the
        // running function must not be destroyed under it. Moving a std::function does not
        // allocate.
        std::function<void()> fn = std::move(s.*callback);
        s.*callback = nullptr;
        struct Restore {
            std::function<void()>& slot;
            std::function<void()>& fn;
            ~Restore() {
                // Put back even if the callback throws, because onUpdate runs again next step. If
                // the callback set a new function, the slot is not empty and the new one stays.
                if (!slot) slot = std::move(fn);
            }
        } restore{s.*callback, fn};
        fn();
    }
    return s.state == SlotState::Live;
}

// Moves a tween to `time` on its own timeline. False when the tween is no longer live
// afterwards (finished, killed by a callback, or its target went away).
bool Tweens::GotoTime(uint32_t index, double time, bool forceEnd) {
    TweenSlot& s = *slots_[index];
    if (s.state != SlotState::Live) return false;
    // A vanished target ends the tween without callbacks, since they may well refer to the lost
    // object.
    if (s.Gone()) {
        KillInternal(index, false);
        return false;
    }
    s.time = time;
    double active = time - s.delay;
    // Still waiting out the delay. A forced end goes on instead, so completing a delayed tween
    // still starts it, renders its end and runs its callbacks.
    if (active < 0.0 && !s.started && !forceEnd) return true;
    if (!s.started) {
        // Set before the callback, so the settings locked at the start can no longer change from
        // inside it.
        s.started = true;
        if (!Invoke(index, &TweenSlot::onStart)) return false;
        if (s.Gone()) {
            KillInternal(index, false);
            return false;
        }
        if (GameObject* o = s.target.Get()) {
            switch (s.kind) {
                case TweenKind::Move:
                case TweenKind::Follow: {
                    Vec2 p = o->position();
                    s.from = {p.x, p.y};
                    break;
                }
                case TweenKind::MoveLocal: {
                    Vec2 p = o->localPosition();
                    s.from = {p.x, p.y};
                    break;
                }
                case TweenKind::Scale: {
                    Vec2 p = o->localScale();
                    s.from = {p.x, p.y};
                    break;
                }
                case TweenKind::Rotate:
                    s.from[0] = o->localRotation();
                    break;
                default:
                    break;
            }
        }
        // Done once, at the start: from 3 with a relative 5 gives `to` = 8. Follow is left out
        // because it replaces `to` on every render.
        if (s.relative && s.kind != TweenKind::Follow && s.kind != TweenKind::Sequence)
            for (int i = 0; i < s.comps; ++i) s.to[i] += s.from[i];
    }
    if (active < 0.0) active = 0.0;  // a yoyo-ing parent took us back into our delay

    int64_t loops = s.Loops();
    // With the delay already taken off, two loops of 0.5 finish at active = 1. A zero length
    // finishes at once.
    bool finished = forceEnd || (loops >= 0 && active + kEps >= s.CycleDuration() * static_cast<double>(loops));
    // The loop to rest in when finished. An endless tween gets here finished only by force and
    // then ends the loop it is in.
    int64_t lastCycle = loops >= 0 ? loops - 1 : s.kind == TweenKind::Sequence ? s.cycle : s.CycleAt(active);
    if (s.kind == TweenKind::Sequence) {
        if (!WalkSequence(index, active, finished, lastCycle)) return false;
    } else if (!Render(s, active, finished, lastCycle)) {
        // Still live means the target was lost, not that a callback killed the tween, so it is
        // ended here without callbacks.
        if (s.state == SlotState::Live) KillInternal(index, false);
        return false;
    }
    if (!Invoke(index, &TweenSlot::onUpdate)) return false;
    if (s.Gone()) {  // the update callback itself removed the target
        KillInternal(index, false);
        return false;
    }
    if (!finished) {
        // Rewound from its end, so the next arrival counts as a new completion.
        s.completeFired = false;
        return true;
    }
    if (!s.completeFired) {
        s.completeFired = true;
        if (!Invoke(index, &TweenSlot::onComplete)) return false;
        // A part stays live after completing, because its sequence may loop or play backwards; it
        // dies together with the sequence.
        if (s.parent == kNone) {
            KillInternal(index, true);
            return false;
        }
    }
    return true;
}

// Sets the value of a single tween. False when its target is gone or its setter killed it.
bool Tweens::Render(TweenSlot& s, double active, bool finished, int64_t lastCycle) {
    const double d = s.duration;
    int64_t cycle;
    double p;
    // Finished tweens rest at the end of their last loop. For a yoyo of two loops that is loop 1,
    // played backwards, so it ends back at `from`.
    if (finished || d <= 0.0) {
        cycle = d <= 0.0 ? 0 : lastCycle;
        p = s.Forward(cycle) ? 1.0 : 0.0;
    } else {
        cycle = s.CycleAt(active);
        // Clamped because the slack in CycleAt can pick the next loop a moment early, which makes
        // this slightly negative. With d = 2 and active = 2.5, the loop is 1, c is 0.5 and p is
        // 0.25; a yoyo turns that into 0.75.
        double c = std::clamp(active - static_cast<double>(cycle) * d, 0.0, d);
        p = c / d;
        if (!s.Forward(cycle)) p = 1.0 - p;
    }
    const float e = Ease(s.ease, static_cast<float>(p));
    if (s.kind == TweenKind::Follow) {
        Vec2 g = s.goal();
        // The goal function is user code and may have killed this tween.
        if (s.state != SlotState::Live) return false;
        s.to = {g.x, g.y};
    }
    // Each incremental loop starts where the last one ended: from 0 to 10, loop 2 runs from 20 to
    // 30.
    const float shift = s.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.f;
    float v[4];
    for (int i = 0; i < s.comps; ++i) {
        float a = s.from[i], b = s.to[i];
        if (shift != 0.f) {
            float step = b - a;
            a += step * shift;
            b += step * shift;
        }
        // The ends are assigned, not computed, so a finished tween sits exactly on its value.
        v[i] = e == 1.f ? b : e == 0.f ? a : a + (b - a) * e;
    }
    if (s.kind == TweenKind::Value) {
        s.apply(v);
        return s.state == SlotState::Live && !s.Gone();
    }
    GameObject* o = s.target.Get();
    if (!o) return false;
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Follow:
            o->SetPosition({v[0], v[1]});
            break;
        case TweenKind::MoveLocal:
            o->SetLocalPosition({v[0], v[1]});
            break;
        case TweenKind::Scale:
            o->SetLocalScale({v[0], v[1]});
            break;
        case TweenKind::Rotate:
            o->SetLocalRotation(v[0]);
            break;
        default:
            break;
    }
    return true;
}

// Brings a sequence to `active`, one loop at a time, so a long frame skips no callback. With a
// length of 1, going from 0.9 to 2.3 plays to 1, rewinds, plays a whole loop, rewinds and plays to
// 0.3.
bool Tweens::WalkSequence(uint32_t index, double active, bool finished, int64_t lastCycle) {
    TweenSlot& s = *slots_[index];
    const double d = s.seqDuration;
    int64_t target;
    double local;
    if (d <= 0.0) {
        target = 0;
        local = 0.0;
    } else if (finished) {
        target = lastCycle;
        local = s.Forward(target) ? d : 0.0;
    } else {
        target = s.CycleAt(active);
        double c = std::clamp(active - static_cast<double>(target) * d, 0.0, d);
        local = s.Forward(target) ? c : d - c;
    }
    while (s.cycle < target) {
        if (!SeqLocalTo(index, s.Forward(s.cycle) ? d : 0.0)) return false;
        ++s.cycle;
        // A yoyo needs no rewind: its next loop begins where this one ended.
        if (s.loopType != LoopType::Yoyo && !SeqLocalTo(index, 0.0)) return false;  // rewind
        // Callbacks are armed again only for loops that play forwards, as SeqLocalTo does not run
        // them on the way back.
        if (s.Forward(s.cycle))
            for (SeqItem& item : s.items) item.fired = false;
    }
    while (s.cycle > target) {  // only when an enclosing yoyo plays us backwards
        if (!SeqLocalTo(index, s.Forward(s.cycle) ? 0.0 : d)) return false;
        --s.cycle;
        if (s.loopType != LoopType::Yoyo) {
            // Back at the end of the previous loop, whose callbacks have all run.
            for (SeqItem& item : s.items) item.fired = true;
            // They were marked as run first, so this forward jump moves the parts without calling
            // anything twice.
            if (!SeqLocalTo(index, d)) return false;
        }
    }
    return SeqLocalTo(index, local);
}

// Moves a sequence's play position inside its current loop. Every part keeps its own time,
// so going forward only touches parts that are not already where they should be.
bool Tweens::SeqLocalTo(uint32_t index, double local) {
    TweenSlot& s = *slots_[index];
    const bool forward = local >= s.localPos;
    s.localPos = local;
    const size_t n = s.items.size();
    if (forward) {
        for (size_t i = 0; i < n; ++i) {
            SeqItem& item = s.items[i];
            // Items are sorted by start, so nothing after this one has begun either.
            if (local + kEps < item.start) break;
            if (item.child == kNone) {
                if (item.fired) continue;
                item.fired = true;
                item.callback();  // items are fixed once the sequence runs, so this stays valid
                if (s.state != SlotState::Live) return false;
                continue;
            }
            TweenSlot& c = *slots_[item.child];
            // A part whose target vanished is skipped, and the rest of the sequence plays on.
            if (c.state != SlotState::Live) continue;
            // The part's own time: at 1.5, a part starting at 1 with a span of 2 stands at 0.5.
            // Once passed, it is held at its span.
            double t = std::clamp(local - item.start, 0.0, item.span);
            // Leaves finished parts alone, so an earlier move does not overwrite a later one on
            // the same object. A part that has not started goes through even at 0, to get its
            // start.
            if (c.started && c.time == t) continue;
            GotoTime(item.child, t, false);
            // The part's own result does not matter, but one of its callbacks may have killed the
            // whole sequence.
            if (s.state != SlotState::Live) return false;
        }
    } else {
        // Undoes the parts last to first, so where several drive the same object, the earliest has
        // the final say and the object returns to its original place.
        for (size_t i = n; i-- > 0;) {
            SeqItem& item = s.items[i];
            if (item.child == kNone) continue;
            TweenSlot& c = *slots_[item.child];
            // A part that never started has changed nothing and has no starting value to go back
            // to.
            if (c.state != SlotState::Live || !c.started) continue;
            double t = std::clamp(local - item.start, 0.0, item.span);
            if (c.time == t) continue;
            GotoTime(item.child, t, false);
            if (s.state != SlotState::Live) return false;
        }
    }
    return true;
}

// ---------------- killing

void Tweens::MarkDead(uint32_t index) {
    TweenSlot& s = *slots_[index];
    if (s.state != SlotState::Live) return;
    s.state = SlotState::Dead;
    dead_.push_back(index);
    compact_ = true;
    // Parts go down with their sequence, nested ones too. Only the state changes here; Flush frees
    // them later.
    for (const SeqItem& item : s.items)
        if (item.child != kNone) MarkDead(item.child);
}

void Tweens::KillInternal(uint32_t index, bool callbacks) {
    TweenSlot& s = *slots_[index];
    if (s.state != SlotState::Live) return;
    // Marked first, so a Kill made from inside onKill finds nothing live and cannot recurse.
    MarkDead(index);
    if (callbacks) Invoke(index, &TweenSlot::onKill);
}

void Tweens::KillNow(uint32_t index, bool complete) {
    Busy busy(*this);
    TweenSlot& s = *slots_[index];
    if (s.state != SlotState::Live) return;
    if (s.parent != kNone) {
        Log::Warning("Tweens: a tween inside a sequence is controlled by its sequence");
        return;
    }
    if (s.Gone()) {
        KillInternal(index, false);
        return;
    }
    // Already fired means this call comes from inside onComplete, which must not run a second
    // time.
    if (complete && !s.completeFired) {
        int64_t loops = s.Loops();
        // An endless tween has no end to jump to, so it stays at its current time and is forced to
        // finish that loop.
        double end = loops >= 0 ? s.delay + s.CycleDuration() * static_cast<double>(loops) : s.time;
        GotoTime(index, std::max(end, s.time), true);
    }
    KillInternal(index, true);  // nothing when completing already ended it
}

// Returns how many tweens it ended. Parts of sequences are not counted or killed, even when they
// move this object; their sequence has to be killed.
int Tweens::Kill(GameObject* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    int count = 0;
    // Completion callbacks may append new tweens while this runs. The fixed count leaves those
    // alone, and the open Busy scope keeps the list from shrinking.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = active_[i];
        TweenSlot& s = *slots_[index];
        if (s.state != SlotState::Live || s.parent != kNone || !s.bound || s.target.Get() != target) continue;
        ++count;
        KillNow(index, complete);
    }
    return count;
}

void Tweens::KillAll(bool complete) {
    Busy busy(*this);
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = active_[i];
        TweenSlot& s = *slots_[index];
        if (s.state == SlotState::Live && s.parent == kNone) KillNow(index, complete);
    }
}

void Tweens::Flush() {
    ++busy_;  // a captured object's destructor may call back in
    while (!dead_.empty()) {
        uint32_t index = dead_.back();
        dead_.pop_back();
        TweenSlot& s = *slots_[index];
        // Emptied before its contents are destroyed, so a destructor that calls back in meets a
        // clean slot with a new generation. The loop runs on until the tweens killed that way are
        // recycled too.
        TweenSlot old = std::move(s);
        s = TweenSlot{};
        s.gen = old.gen + 1;
        free_.push_back(index);
    }
    if (compact_) {
        compact_ = false;
        // Drops ended tweens and those that have moved into a sequence; the order of the others is
        // kept.
        std::erase_if(active_, [this](uint32_t i) {
            const TweenSlot& s = *slots_[i];
            return s.state != SlotState::Live || s.parent != kNone;
        });
    }
    --busy_;
}

// ---------------- frame

void Tweens::Tick(float scaledDelta, float unscaledDelta) {
    if (ticking_) {
        Log::Warning("Tweens: Tick called from inside a tween callback; ignored");
        return;
    }
    // Declared before `busy`, so the flag is cleared after the flush, and a destructor run by the
    // flush cannot start a nested Tick either.
    struct Ticking {
        bool& flag;
        ~Ticking() { flag = false; }
    } ticking{ticking_};
    ticking_ = true;
    Busy busy(*this);
    // Tweens started by callbacks during this walk are appended past `n` and wait a frame.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = active_[i];
        TweenSlot& s = *slots_[index];
        if (s.state != SlotState::Live || s.parent != kNone) continue;
        if (s.Gone()) {
            KillInternal(index, false);
            continue;
        }
        if (s.paused) continue;
        float dt = s.unscaled ? unscaledDelta : scaledDelta;
        // While time stands still a running tween is left alone, without onUpdate. A new one still
        // gets a step of zero, so it can start and show its first value, and one of zero length
        // completes at once.
        if (!(dt > 0.f)) {
            if (s.started) continue;
            dt = 0.f;
        }
        GotoTime(index, s.time + static_cast<double>(dt), false);
    }
}

// Searches the slots and not the active list, because parts of sequences are missing from that
// list. Paused and delayed tweens count too.
bool Tweens::IsTweening(const GameObject* target) const {
    if (!target) return false;
    for (const auto& s : slots_)
        if (s->state == SlotState::Live && s->bound && s->target.Get() == target) return true;
    return false;
}

// Counts a sequence as one, whatever it holds, and leaves out tweens whose target is gone but
// which Tick has not yet ended.
int Tweens::ActiveCount() const {
    int count = 0;
    for (uint32_t i : active_) {
        const TweenSlot& s = *slots_[i];
        if (s.state == SlotState::Live && s.parent == kNone && !s.Gone()) ++count;
    }
    return count;
}

}  // namespace engine
