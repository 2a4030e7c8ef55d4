/*
 * Runs the Box2D world for the engine. Around each step, object transforms flow into the bodies
 * beforehand and back out afterwards, while touches are gathered into pairs during the step and
 * handed to components once it is over. The listener only edits the pair list; Deliver is what
 * calls game code from it. Queries gather fixtures, filter them through Accept and let HitSink
 * keep the nearest hit per collider in the caller's span, sharing candidates_ as scratch space.
 * Bodies and fixtures carry raw pointers to their BodySync and Collider2D, so both must stay at
 * their address while Box2D holds them.
 */
#include "engine/Physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/Core/Log.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Contacts.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/GameObject.h"

namespace engine {
namespace {

// Objects hold degrees and Box2D holds radians, so a rotation is converted on each crossing: 90
// degrees goes in as about 1.5708.
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;
// Box2D needs finite ends; nothing in a battle is this far away.
constexpr float kMaxQueryDistance = 10000.f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Destroyed this frame (waiting for the end-of-frame flush) or inactive.
bool IsGone(const GameObject* o) {
    // An object is gone as soon as one of its ancestors is, so the whole parent chain is walked. A
    // null object counts as not gone.
    for (; o; o = o->parent())
        if (!o->activeSelf() || o->IsDestroyPending()) return true;
    return false;
}

// Keeps the nearest hits, one per collider, sorted by distance; ties keep arrival order.
struct HitSink {
    std::span<RaycastHit> hits;
    // The entries hits[0] to hits[count - 1] are filled and sorted; whatever lies behind them is
    // left as the caller had it.
    int count = 0;

    int Capacity() const { return static_cast<int>(hits.size()); }
    bool Full() const { return count == Capacity(); }
    // Needs at least one entry, since the index is count - 1.
    float Farthest() const { return hits[static_cast<size_t>(count - 1)].distance; }

    // Insertion into a sorted, bounded list. With room for two, holding A at 1 and B at 3, a hit
    // on C at 2 passes the full check, lands in slot 1 and pushes B out; a hit on C at 4 is
    // refused.
    void Offer(const RaycastHit& h) {
        for (int i = 0; i < count; ++i) {
            if (hits[static_cast<size_t>(i)].collider != h.collider) continue;
            if (h.distance >= hits[static_cast<size_t>(i)].distance) return;
            // The new hit is nearer than the collider's old one: close the gap the old one leaves,
            // then insert the new one like any other.
            for (int j = i; j < count - 1; ++j) hits[static_cast<size_t>(j)] = hits[static_cast<size_t>(j + 1)];
            --count;
            break;
        }
        // Must come before the next test, because an empty buffer is also full and has no farthest
        // entry.
        if (Capacity() == 0) return;
        if (Full() && h.distance >= Farthest()) return;
        int pos = count;
        while (pos > 0 && hits[static_cast<size_t>(pos - 1)].distance > h.distance) --pos;
        // When the buffer is full the shift starts at the last slot, which overwrites the farthest
        // hit.
        for (int j = std::min(count, Capacity() - 1); j > pos; --j)
            hits[static_cast<size_t>(j)] = hits[static_cast<size_t>(j - 1)];
        hits[static_cast<size_t>(pos)] = h;
        if (count < Capacity()) ++count;
    }
};

// The fixture must have a collider, as it is used without a check; callers pass fixtures that
// Accept has let through.
RaycastHit MakeHit(const b2Fixture* f, Vec2 point, Vec2 normal, float distance, float fraction) {
    RaycastHit h;
    h.collider = Physics::ColliderOf(f);
    h.gameObject = h.collider->gameObject();
    h.rigidbody = h.collider->attachedRigidbody();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    return h;
}

// Collects the fixtures whose boxes overlap a query box.
class Gather final : public b2QueryCallback {
public:
    // Clearing keeps the vector's capacity, so repeated queries reuse the same memory.
    explicit Gather(std::vector<b2Fixture*>& out) : out_(out) { out_.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        // Box2D tests its own slightly enlarged boxes here, so a candidate may not really touch
        // the query. Callers follow up with an exact shape test.
        out_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// The point of a shape's surface nearest to `p`, and how far `p` is from it (0 when `p` lies
// inside the shape or its skin; the point is then only roughly placed).
Vec2 SurfacePoint(const b2Shape* shape, int32 child, const b2Transform& xf, Vec2 p, float& gap) {
    b2CircleShape dot;
    // A circle of radius 0 stands in for the point, since b2Distance measures between two shapes.
    dot.m_radius = 0.f;
    dot.m_p.SetZero();
    b2DistanceInput in;
    in.proxyA.Set(shape, child);
    in.proxyB.Set(&dot, 0);
    in.transformA = xf;
    in.transformB.Set(ToB2(p), 0.f);
    // Counts the shape's radius, so that a circle is measured to its edge and not to its centre.
    in.useRadii = true;
    b2SimplexCache cache;
    // Box2D reads the cache as a starting guess; a count of 0 tells it there is none.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    gap = out.distance;
    return FromB2(out.pointA);
}

b2AABB PointBox(Vec2 p, float r) {
    b2AABB box;
    box.lowerBound = {p.x - r, p.y - r};
    box.upperBound = {p.x + r, p.y + r};
    return box;
}

}  // namespace

// ---------------------------------------------------------------- contacts

struct Physics::Pair {
    // Get() is tested for null before use, because a collider can be deleted while its pair is
    // still listed.
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // How many shape contacts of the two colliders touch right now.
    int touching = 0;
    // Set once the begin has gone out. A pair that never got that far ends silently.
    bool reported = false;
    bool trigger = false;
    // The end has been judged. The entry stays in place until Deliver has finished its loop, so
    // that indices do not shift.
    bool dead = false;
    // A pair that stopped touching is judged after this step, so shapes rebuilt between
    // steps (tile colliders) do not end and begin the touch again.
    int64_t judgeAfter = 0;
    // Taken when the touch starts and kept, so the end event repeats the point and normal of the
    // begin.
    Vec2 point;
    Vec2 normal;  // from a toward b
};

// Turns Box2D's contacts between shapes into a count per pair of colliders. It runs while the
// world may be locked, so it only takes notes and calls no handlers.
class Physics::Listener final : public b2ContactListener {
public:
    explicit Listener(Physics& physics) : physics_(physics) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        // Two fixtures of one collider, or a fixture without a collider, make no pair.
        if (!a || !b || a == b) return;
        Pair* p = physics_.FindPair(a, b);
        if (!p) {
            physics_.pairs_.emplace_back();
            p = &physics_.pairs_.back();
            p->a = a;
            p->b = b;
        }
        // The count always rises, but the details are taken only for a touch not yet reported. A
        // reported pair that dropped to 0 and comes back before it is judged simply carries on,
        // with no new event.
        if (p->touching++ == 0 && !p->reported) {
            // Where the touch starts, seen from the pair's own order.
            bool flipped = p->a.Get() != a;
            p->trigger = fa->IsSensor() || fb->IsSensor();
            if (p->trigger) {
                // Box2D computes no contact points for sensors, so the middle between the two
                // boxes is used: centres (0, 0) and (2, 0) give (1, 0).
                b2Vec2 ca = fa->GetAABB(0).GetCenter(), cb = fb->GetAABB(0).GetCenter();
                p->point = FromB2(0.5f * (ca + cb));
                p->normal = {};
            } else {
                b2WorldManifold m;
                contact->GetWorldManifold(&m);
                int n = contact->GetManifold()->pointCount;
                Vec2 point = FromB2(m.points[0]);
                // Two shapes meeting along an edge give two points; their middle stands for the
                // touch.
                if (n > 1) point = (point + FromB2(m.points[1])) * 0.5f;
                p->point = point;
                // Box2D's normal runs from fixture A to fixture B. If the pair was stored the
                // other way round it is negated, so that it still runs from the pair's a to its b.
                p->normal = flipped ? -FromB2(m.normal) : FromB2(m.normal);
            }
        }
    }

    // Also called outside a step, when a touching fixture or its body is destroyed.
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        Pair* p = physics_.FindPair(a, b);
        if (!p || p->touching == 0) return;
        // An end inside step 10 is judged right after step 10. One between steps 10 and 11 is
        // stamped 11, which gives step 11 the chance to find the touch again.
        if (--p->touching == 0) p->judgeAfter = physics_.inStep_ ? physics_.steps_ : physics_.steps_ + 1;
    }

private:
    Physics& physics_;
};

// Matches the two colliders in either order. The result points into pairs_, so it does not survive
// an insertion or erasure there.
Physics::Pair* Physics::FindPair(const Collider2D* a, const Collider2D* b) {
    for (Pair& p : pairs_) {
        if (p.dead) continue;
        const Collider2D* pa = p.a.Get();
        const Collider2D* pb = p.b.Get();
        if ((pa == a && pb == b) || (pa == b && pb == a)) return &p;
    }
    return nullptr;
}

namespace {

enum class Event { Begin, End };

// Each handler may destroy or deactivate the object, so its state is checked before the first call
// and again after every one.
void TellObject(GameObject* o, const Contact2D& c, Event e) {
    if (IsGone(o)) return;
    // By index: a handler may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* comp = o->components()[i].get();
        if (!comp->isActiveAndEnabled()) continue;
        auto* h = ComponentCast<ContactHandler>(comp);
        if (!h) continue;
        if (c.isTrigger) {
            if (e == Event::Begin)
                h->OnTriggerBegin(c);
            else
                h->OnTriggerEnd(c);
        } else {
            if (e == Event::Begin)
                h->OnContactBegin(c);
            else
                h->OnContactEnd(c);
        }
        if (IsGone(o)) return;
    }
}

// The normal must already point toward `self`; the caller chooses the sign.
void Tell(Collider2D* self, Collider2D* other, Event e, bool trigger, Vec2 point, Vec2 normal) {
    Contact2D c;
    c.collider = self;
    c.otherCollider = other;
    c.otherObject = other->gameObject();
    c.otherRigidbody = other->attachedRigidbody();
    c.point = point;
    c.normal = trigger ? Vec2{} : normal;
    c.isTrigger = trigger;
    GameObject* o = self->gameObject();
    TellObject(o, c, e);
    Rigidbody2D* rb = self->attachedRigidbody();
    // Without the comparison, a body on the collider's own object would hear the event twice.
    if (rb && rb->gameObject() != o) TellObject(rb->gameObject(), c, e);
}

// Required for a begin only. An end also goes out for colliders that have left the simulation, as
// long as they still exist.
bool Live(const Collider2D* c) { return c && c->IsSimulated() && !IsGone(c->gameObject()); }

}  // namespace

// Sends one begin for each newly touching pair and one end for each reported pair that stayed
// apart, then drops the finished entries. It must run after the step, when the world is unlocked
// and steps_ is the number of the step just done.
void Physics::Deliver() {
    // Handlers never add pairs (only Box2D's step does), so the count is fixed; entries are
    // re-read by index after every call because handlers may end touches.
    const size_t n = pairs_.size();
    for (size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (p.dead) continue;
        if (p.touching > 0) {
            if (p.reported) continue;
            Collider2D* a = p.a.Get();
            Collider2D* b = p.b.Get();
            // The pair stays unreported, so it is tried again after the next step if it still
            // touches.
            if (!Live(a) || !Live(b)) continue;
            // Marked before the handlers run: if one of them ends the touch, the pair is already
            // known to owe an end.
            p.reported = true;
            ++beginsDelivered_;
            bool trigger = p.trigger;
            Vec2 point = p.point, normal = p.normal;
            // The stored normal runs from a toward b, but each side expects it to point at itself.
            // With a to the left of b it is (1, 0): a is told (-1, 0) and b is told (1, 0).
            Tell(a, b, Event::Begin, trigger, point, -normal);
            Tell(b, a, Event::Begin, trigger, point, normal);
        } else if (p.judgeAfter <= steps_) {
            p.dead = true;
            // The touch came and went without a begin, for example within a single step, so no end
            // is due.
            if (!p.reported) continue;
            Collider2D* a = p.a.Get();
            Collider2D* b = p.b.Get();
            if (!a || !b) continue;
            ++endsDelivered_;
            bool trigger = p.trigger;
            Vec2 point = p.point, normal = p.normal;
            Tell(a, b, Event::End, trigger, point, -normal);
            Tell(b, a, Event::End, trigger, point, normal);
        }
    }
    // Removed only now, because erasing inside the loop would move entries not yet visited. Pairs
    // with a deleted collider go too, whether or not they were reported.
    std::erase_if(pairs_, [](const Pair& p) { return p.dead || !p.a.Get() || !p.b.Get(); });
}

// ---------------------------------------------------------------- world

Physics::Physics() : listener_(std::make_unique<Listener>(*this)), world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(false);
    // Starting room to avoid early growth, not a limit.
    pairs_.reserve(256);
    candidates_.reserve(256);
}

Physics::~Physics() {
    // Every component has let go by now (the world of objects goes first); whatever Box2D still
    // holds goes with it, without telling anyone.
    world_->SetContactListener(nullptr);
    world_.reset();
}

// Returns null for a null fixture or one whose user data is unset.
Collider2D* Physics::ColliderOf(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

// The object must be set in `sync` beforehand. Its current pose is stored as already synced, so
// the first step does not move the body again.
b2Body* Physics::CreateBody(BodySync& sync, int box2dType, bool fixedRotation, bool bullet) {
    b2BodyDef def;
    // The number is a b2BodyType: 0 static, 1 kinematic, 2 dynamic.
    def.type = static_cast<b2BodyType>(box2dType);
    sync.position = sync.object->position();
    sync.rotation = sync.object->rotation();
    def.position = ToB2(sync.position);
    def.angle = sync.rotation * kDegToRad;
    def.fixedRotation = fixedRotation;
    def.bullet = bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&sync);
    return world_->CreateBody(&def);
}

void Physics::DestroyBody(b2Body* body) {
    // Touching contacts end during this call, outside a step, so their pairs are judged after the
    // next one.
    if (body) world_->DestroyBody(body);
}

// Layer 3 becomes category bit 0x0008, and the mask is that layer's row of the collision table.
// The filter has 16 bits, so the layer must lie between 0 and 15.
void Physics::ApplyFilter(b2Fixture* fixture, int layer) const {
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(1u << layer);
    f.maskBits = static_cast<uint16_t>(layers_.CollisionMask(layer).bits);
    // Group 0 leaves the decision to the category and mask bits.
    f.groupIndex = 0;
    fixture->SetFilterData(f);
}

// Fixtures hold copies of the table's bits, so each change to the table has to be written to all
// of them again.
void Physics::Refilter() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f)) ApplyFilter(f, c->layer());
}

bool Physics::LoadLayers(const std::filesystem::path& file) {
    if (!layers_.Load(file)) return false;
    Refilter();
    return true;
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    // Throws on a layer out of range, before any fixture is touched.
    layers_.SetCollide(a, b, collide);
    Refilter();
}

bool Physics::continuousPhysics() const { return world_->GetContinuousPhysics(); }
void Physics::SetContinuousPhysics(bool on) { world_->SetContinuousPhysics(on); }

void Physics::SyncBeforeStep() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        auto* sync = reinterpret_cast<BodySync*>(b->GetUserData().pointer);
        if (!sync || !sync->object) continue;
        Vec2 p = sync->object->position();
        float r = sync->object->rotation();
        // Only a pose that differs from the last synced one was set by code. Without this test
        // every body would be placed anew each step, from a value that has been through conversion
        // and rounding.
        if (p == sync->position && r == sync->rotation) continue;
        b->SetTransform(ToB2(p), r * kDegToRad);
        sync->position = p;
        sync->rotation = r;
    }
}

// Stores what was written as the synced pose; otherwise the next SyncBeforeStep would take the
// simulation's own movement for a move by code.
void Physics::SyncAfterStep() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        auto* sync = reinterpret_cast<BodySync*>(b->GetUserData().pointer);
        if (!sync || !sync->object || !sync->writesBack) continue;
        Vec2 p = FromB2(b->GetPosition());
        if (p != sync->position) {
            sync->object->SetPosition(p);
            // Read back: through a parent's transform the stored value may differ in the last bit.
            sync->position = sync->object->position();
        }
        if (sync->writesRotation) {
            float r = b->GetAngle() * kRadToDeg;
            if (r != sync->rotation) {
                sync->object->SetRotation(r);
                sync->rotation = sync->object->rotation();
            }
        }
    }
}

void Physics::Step(float fixedDelta) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(fixedDelta > 0.f)) return;
    SyncBeforeStep();
    // Raised before Box2D runs, so that ends inside this step are stamped with its number and
    // Deliver judges them at once.
    ++steps_;
    inStep_ = true;
    world_->Step(fixedDelta, velocityIterations, positionIterations);
    inStep_ = false;
    SyncAfterStep();
    // Comes after the transforms are written back, so handlers see the new positions, and whatever
    // they move is picked up by the next SyncBeforeStep.
    Deliver();
}

Physics::Stats Physics::GetStats() const {
    Stats s;
    s.bodies = world_->GetBodyCount();
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++s.fixtures;
    // Includes a reported pair that has come apart but whose end is still to be judged.
    for (const Pair& p : pairs_)
        if (p.reported && !p.dead) ++s.touchingPairs;
    s.steps = steps_;
    s.beginsDelivered = beginsDelivered_;
    s.endsDelivered = endsDelivered_;
    return s;
}

// ---------------------------------------------------------------- queries

int Physics::Replay(const QueryRecord& q, std::span<RaycastHit> hits) {
    // The buffer is cut to the recorded size, since that decides which hits are kept: capacity 4
    // with room for 16 uses 4. A replay goes through the normal queries, so it is itself recorded
    // while recordQueries is set.
    hits = hits.first(std::min(hits.size(), static_cast<size_t>(std::max(0, q.capacity))));
    switch (q.kind) {
        case QueryRecord::Ray:
            return RayCast(q.origin, q.direction, q.distance, q.mask, hits, q.triggers);
        case QueryRecord::Circle:
            return CircleCast(q.origin, q.radius, q.direction, q.distance, q.mask, hits, q.triggers);
        case QueryRecord::Overlap:
            return OverlapCircle(q.origin, q.radius, q.mask, hits, q.triggers);
        case QueryRecord::Point:
            return OverlapPoint(q.origin, q.mask, hits, q.triggers);
    }
    return 0;
}

// The mask is compared with the fixture's own layer bit; which layers collide with each other
// plays no part in queries.
bool Physics::Accept(const b2Fixture* fixture, LayerMask mask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Exclude && fixture->IsSensor()) return false;
    if ((fixture->GetFilterData().categoryBits & mask.bits) == 0) return false;
    const Collider2D* c = ColliderOf(fixture);
    return c && !IsGone(c->gameObject());
}

int Physics::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::span<RaycastHit> hits,
                     QueryTriggers triggers) {
    // Recorded before the arguments are checked, so queries that return 0 at once are listed as
    // well.
    if (recordQueries)
        recordQueries->push_back(
            {QueryRecord::Ray, origin, direction, 0.f, distance, mask, triggers, static_cast<int>(hits.size())});
    Vec2 dir = direction.Normalized();
    if (hits.empty() || dir == Vec2{} || !(distance >= 0.f)) return 0;
    // An infinite distance becomes 10000, and fractions then refer to that shortened length.
    distance = std::min(distance, kMaxQueryDistance);
    HitSink sink{hits};

    // Starting inside a collider counts as touching it at once.
    {
        // Box2D's ray cast does not report a shape that contains the start, so those are found
        // with a point test first.
        Gather gather(candidates_);
        world_->QueryAABB(&gather, PointBox(origin, 0.f));
        for (b2Fixture* f : candidates_)
            if (Accept(f, mask, triggers) && f->TestPoint(ToB2(origin))) sink.Offer(MakeHit(f, origin, -dir, 0.f, 0.f));
    }
    // A cast of length 0 is complete here, and going on would divide by the distance below.
    if (distance <= 0.f) return sink.count;

    class Ray final : public b2RayCastCallback {
    public:
        Ray(const Physics& physics, HitSink& sink, LayerMask mask, QueryTriggers triggers, float distance)
            : physics_(physics), sink_(sink), mask_(mask), triggers_(triggers), distance_(distance) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            // A return of -1 makes Box2D ignore this fixture and continue with the ray unchanged.
            if (!physics_.Accept(f, mask_, triggers_)) return -1.f;
            // Fixtures arrive in no fixed order, so the sink does the sorting. With a distance of
            // 20 and a full buffer whose farthest hit is at 5, the value returned is 0.25, and
            // Box2D shortens the ray to that.
            sink_.Offer(MakeHit(f, FromB2(point), FromB2(normal), fraction * distance_, fraction));
            // A full buffer needs nothing beyond its farthest hit.
            return sink_.Full() ? sink_.Farthest() / distance_ : 1.f;
        }

    private:
        const Physics& physics_;
        HitSink& sink_;
        LayerMask mask_;
        QueryTriggers triggers_;
        float distance_;
    } ray(*this, sink, mask, triggers, distance);
    world_->RayCast(&ray, ToB2(origin), ToB2(origin + dir * distance));
    return sink.count;
}

int Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                        std::span<RaycastHit> hits, QueryTriggers triggers) {
    if (recordQueries)
        recordQueries->push_back(
            {QueryRecord::Circle, origin, direction, radius, distance, mask, triggers, static_cast<int>(hits.size())});
    Vec2 dir = direction.Normalized();
    if (hits.empty() || !(radius > 0.f) || !(distance >= 0.f)) return 0;
    // Without a direction this becomes a plain overlap test at the origin.
    if (dir == Vec2{}) distance = 0.f;
    distance = std::min(distance, kMaxQueryDistance);
    HitSink sink{hits};
    Vec2 end = origin + dir * distance;

    // The box covers the whole sweep: from (0, 0) to (4, 0) with radius 1 it spans (-1, -1) to (5,
    // 1).
    b2AABB box;
    box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
    box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
    Gather gather(candidates_);
    world_->QueryAABB(&gather, box);

    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.SetZero();
    b2Transform at;
    at.Set(ToB2(origin), 0.f);

    for (b2Fixture* f : candidates_) {
        if (!Accept(f, mask, triggers)) continue;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // Box2D's shape cast answers an initial overlap with a hit at lambda 0 whose point
            // and normal mean little: find overlaps first and report them at distance 0.
            if (b2TestOverlap(shape, child, &circle, 0, xf, at)) {
                float gap = 0.f;
                Vec2 point = SurfacePoint(shape, child, xf, origin, gap);
                // With the centre inside the shape there is no outward direction, so the hit falls
                // back to facing against the cast.
                Vec2 away = gap > 0.f ? (origin - point).Normalized() : Vec2{};
                sink.Offer(MakeHit(f, point, away == Vec2{} ? -dir : away, 0.f, 0.f));
                continue;
            }
            if (distance <= 0.f) continue;
            b2ShapeCastInput in;
            in.proxyA.Set(shape, child);
            in.proxyB.Set(&circle, 0);
            in.transformA = xf;
            in.transformB = at;
            // Only the circle moves. With the collider as A and the circle as B, the point lies on
            // the collider and the normal faces the circle.
            in.translationB = ToB2(dir * distance);
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            // Lambda is the share of the path covered before the touch: 0.25 of a cast of 8 gives
            // a distance of 2.
            float lambda = std::clamp(out.lambda, 0.f, 1.f);
            sink.Offer(MakeHit(f, FromB2(out.point), FromB2(out.normal), lambda * distance, lambda));
        }
    }
    return sink.count;
}

int Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<RaycastHit> hits,
                           QueryTriggers triggers) {
    if (recordQueries)
        recordQueries->push_back(
            {QueryRecord::Overlap, center, {}, radius, 0.f, mask, triggers, static_cast<int>(hits.size())});
    // Radius 0 is allowed here, unlike in CircleCast; negative values and NaN are not.
    if (hits.empty() || !(radius >= 0.f)) return 0;
    HitSink sink{hits};
    Gather gather(candidates_);
    world_->QueryAABB(&gather, PointBox(center, radius));

    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.SetZero();
    b2Transform at;
    at.Set(ToB2(center), 0.f);
    for (b2Fixture* f : candidates_) {
        if (!Accept(f, mask, triggers)) continue;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (!b2TestOverlap(shape, child, &circle, 0, xf, at)) continue;
            float d = 0.f;
            Vec2 point = SurfacePoint(shape, child, xf, center, d);
            Vec2 away = d > 0.f ? (center - point).Normalized() : Vec2{};
            // The distance runs from the centre to the surface, so a circle of radius 2 reaching a
            // wall 1.5 away reports 1.5. Of several child shapes the sink keeps the nearest.
            sink.Offer(MakeHit(f, point, away, d, 0.f));
        }
    }
    return sink.count;
}

int Physics::OverlapPoint(Vec2 point, LayerMask mask, std::span<RaycastHit> hits, QueryTriggers triggers) {
    if (recordQueries)
        recordQueries->push_back(
            {QueryRecord::Point, point, {}, 0.f, 0.f, mask, triggers, static_cast<int>(hits.size())});
    if (hits.empty()) return 0;
    HitSink sink{hits};
    Gather gather(candidates_);
    world_->QueryAABB(&gather, PointBox(point, 0.f));
    // All hits have distance 0, so they stay in the order Box2D gave them, and a full buffer turns
    // later colliders away.
    for (b2Fixture* f : candidates_)
        if (Accept(f, mask, triggers) && f->TestPoint(ToB2(point))) sink.Offer(MakeHit(f, point, {}, 0.f, 0.f));
    return sink.count;
}

}  // namespace engine
