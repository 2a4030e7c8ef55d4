#pragma once
// The 2D physics world, on Box2D. The engine steps it once per fixed step, after FixedUpdate:
//
//   1. bodies whose object was moved (or turned) by code since the last step jump there
//   2. Box2D steps (no gravity, 8 velocity and 3 position iterations)
//   3. dynamic and kinematic bodies write their position (and, unless their rotation is
//      fixed, their rotation) back to their object
//   4. contacts that began or ended in the step are delivered (see Contacts.h)
//
// One world unit is one metre. Sleeping is off: bodies driven by setting their velocity
// every frame, and static colliders moved onto resting bodies, must always be seen.
//
// Queries write into the caller's buffer, allocate nothing, and return how many entries they
// wrote, nearest first. A full buffer keeps the nearest hits. Each collider appears at most
// once (its nearest hit), so a tile collider of many rectangles is one entry. A query that
// starts inside a collider reports it at distance 0. Colliders of objects that were
// destroyed this frame are not reported.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Physics/PhysicsLayers.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit {
    Collider2D* collider = nullptr;
    // The collider's object.
    GameObject* gameObject = nullptr;
    // The collider's body; null for colliders without a Rigidbody2D.
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    // Unit surface normal at the hit, pointing back toward the query (zero from OverlapPoint).
    Vec2 normal;
    float distance = 0.f;
    // distance / the query's distance (0 for overlaps).
    float fraction = 0.f;
};

enum class QueryTriggers { Include, Exclude };

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Step(float fixedDelta);

    int velocityIterations = 8;
    int positionIterations = 3;
    // Time-of-impact sub-steps: dynamic bodies against static shapes, and bodies marked
    // continuous against dynamic ones. On by default. Off saves much of a busy step, and is
    // safe while nothing moves more than the thinnest obstacle per step (a bullet at 10 units
    // per second moves 0.2 per 0.02 s step; a brick cell is 0.5 thick).
    bool continuousPhysics() const;
    void SetContinuousPhysics(bool on);

    // ---- layers
    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    // Loads the authored layer table (see PhysicsLayers.h) and re-filters every collider
    // already in the world. False (logged, table unchanged) on a bad file.
    bool LoadLayers(const std::filesystem::path& file);
    // Changes one pair at run time and re-filters the colliders already in the world.
    void SetLayerCollision(int a, int b, bool collide);

    // ---- queries
    // `direction` need not be unit length; a zero direction finds nothing.
    int RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::span<RaycastHit> hits,
                QueryTriggers triggers = QueryTriggers::Include);
    // Sweeps a circle of `radius` from `origin`.
    int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                   std::span<RaycastHit> hits, QueryTriggers triggers = QueryTriggers::Include);
    // Colliders overlapping the circle, by distance from `center` to their surface (0 inside).
    int OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<RaycastHit> hits,
                      QueryTriggers triggers = QueryTriggers::Include);
    // Colliders containing the point.
    int OverlapPoint(Vec2 point, LayerMask mask, std::span<RaycastHit> hits,
                     QueryTriggers triggers = QueryTriggers::Include);

    // One query as it was asked, to ask it again (the benchmarks' floor replays a frame's).
    struct QueryRecord {
        enum Kind : uint8_t { Ray, Circle, Overlap, Point } kind = Ray;
        Vec2 origin, direction;
        float radius = 0.f, distance = 0.f;
        LayerMask mask{};
        QueryTriggers triggers = QueryTriggers::Include;
        int capacity = 0;
    };
    // While set, every query is also appended here.
    std::vector<QueryRecord>* recordQueries = nullptr;
    // Asks a recorded query again; the number of hits.
    int Replay(const QueryRecord& query, std::span<RaycastHit> hits);

    struct Stats {
        int bodies = 0;
        int fixtures = 0;
        // Collider pairs currently touching (as delivered).
        int touchingPairs = 0;
        int64_t steps = 0;
        int64_t beginsDelivered = 0;
        int64_t endsDelivered = 0;
    };
    Stats GetStats() const;

    // ---- for the physics components
    b2World& box2d() { return *world_; }
    // A fixture entered the world or its collider's layer changed: set its filter.
    void ApplyFilter(b2Fixture* fixture, int layer) const;
    // Registers a body for transform sync; its user data points at `sync`.
    struct BodySync {
        GameObject* object = nullptr;
        Rigidbody2D* rigidbody = nullptr;  // null for a collider's own static body
        Vec2 position;
        float rotation = 0.f;
        bool writesBack = false;
        bool writesRotation = false;
    };
    b2Body* CreateBody(BodySync& sync, int box2dType, bool fixedRotation, bool bullet);
    void DestroyBody(b2Body* body);
    // The collider of a fixture.
    static Collider2D* ColliderOf(const b2Fixture* fixture);

private:
    class Listener;
    struct Pair;
    friend class Listener;

    void SyncBeforeStep();
    void SyncAfterStep();
    void Deliver();
    void Refilter();
    Pair* FindPair(const Collider2D* a, const Collider2D* b);
    bool Accept(const b2Fixture* fixture, LayerMask mask, QueryTriggers triggers) const;

    // The listener outlives the world that calls it.
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    PhysicsLayers layers_;
    std::vector<Pair> pairs_;
    std::vector<b2Fixture*> candidates_;
    int64_t steps_ = 0;
    bool inStep_ = false;
    int64_t beginsDelivered_ = 0;
    int64_t endsDelivered_ = 0;
};

}  // namespace engine
