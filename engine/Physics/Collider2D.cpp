/*
 * Puts collider shapes on Box2D bodies and takes them off again. Attach picks the body, either
 * that of the nearest Rigidbody2D or a static one the collider owns, and the concrete class then
 * builds its fixture in CreateShapes through AddShape. Under a Rigidbody2D that has no body yet,
 * the collider only registers itself and waits for BodyReady. Setters store their value and go
 * through Refresh, which is a Detach followed by an Attach.
 */
#include "engine/Physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
// Below this a shape degenerates (Box2D's polygon builder needs some area).
constexpr float kMinExtent = 0.001f;

}  // namespace

Collider2D::~Collider2D() {
    if (rigidbody_) rigidbody_->Unlink(this);
}

void Collider2D::OnEnable() {
    joined_ = true;
    Attach();
}

void Collider2D::OnDisable() {
    joined_ = false;
    Detach();
}

void Collider2D::Refresh() {
    // While disabled, a setter's new value is only stored; the Attach in the next OnEnable reads
    // it.
    if (!joined_) return;
    Detach();
    Attach();
}

// The search starts at the collider's own object, so a Rigidbody2D there wins over one on a
// parent. `exclude` is passed over and the search goes on upward.
Rigidbody2D* Collider2D::FindRigidbody(const Rigidbody2D* exclude) const {
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb != exclude) return rb;
    return nullptr;
}

void Collider2D::Attach(const Rigidbody2D* exclude) {
    physics_ = &engine().physics();
    layer_ = gameObject()->layer();
    if (layer_ < 0 || layer_ >= PhysicsLayers::kMaxLayers) {
        Log::Warning("Object '{}' has layer {}, outside 0..{}: its collider uses layer 0", gameObject()->name(), layer_,
                     PhysicsLayers::kMaxLayers - 1);
        layer_ = 0;
    }
    rigidbody_ = FindRigidbody(exclude);
    if (rigidbody_) {
        // Keeps a single entry per collider in the Rigidbody2D's list.
        if (std::find(rigidbody_->colliders_.begin(), rigidbody_->colliders_.end(), this) ==
            rigidbody_->colliders_.end())
            rigidbody_->colliders_.push_back(this);
        if (rigidbody_->body_) BodyReady(rigidbody_->body_);
        return;
    }
    ownSync_ = {};
    ownSync_.object = gameObject();
    ownBody_ = physics_->CreateBody(ownSync_, b2_staticBody, true, false);
    body_ = ownBody_;
    bodyObject_ = gameObject();
    CreateShapes();
}

void Collider2D::BodyReady(b2Body* body) {
    body_ = body;
    bodyObject_ = rigidbody_->gameObject();
    CreateShapes();
    // Box2D recomputes a body's mass when a fixture with density is added, so this has to follow
    // CreateShapes.
    rigidbody_->ApplyMass();
}

// rigidbody_ stays set, so the link lasts until BodyReady brings the next body.
void Collider2D::BodyLost() {
    ForgetShapes();
    body_ = nullptr;
}

void Collider2D::Detach() {
    if (ownBody_) {
        // The body takes its shapes along; Box2D ends their touches while we still exist.
        physics_->DestroyBody(ownBody_);
        ownBody_ = nullptr;
        ForgetShapes();
    } else if (body_) {
        // Must run before body_ is cleared: RemoveShape does nothing without a body, and the
        // fixture would stay on the Rigidbody2D.
        DestroyShapes();
        if (rigidbody_) rigidbody_->ApplyMass();
    }
    body_ = nullptr;
    bodyObject_ = nullptr;
    if (rigidbody_) {
        rigidbody_->Unlink(this);
        rigidbody_ = nullptr;
    }
}

b2Fixture* Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density_;
    def.friction = friction_;
    def.restitution = restitution_;
    def.isSensor = isTrigger_;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Fixture* f = body_->CreateFixture(&def);
    physics_->ApplyFilter(f, layer_);
    return f;
}

void Collider2D::RemoveShape(b2Fixture* fixture) {
    if (fixture && body_) body_->DestroyFixture(fixture);
}

// Goes through world space. With the body's object at (2, 0) turned by 90 degrees, a point at
// world (2, 3) is (0, 3) away and becomes (3, 0) on the body. Scale is already in the result,
// since a Box2D body has none.
Vec2 Collider2D::ToBody(Vec2 local) const {
    Vec2 world = gameObject()->TransformPoint(local);
    return Rotate(world - bodyObject_->position(), -bodyObject_->rotation());
}

float Collider2D::AngleOnBody() const { return (gameObject()->rotation() - bodyObject_->rotation()) * kDegToRad; }

Vec2 Collider2D::AbsScale() const {
    Vec2 s = gameObject()->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Refresh();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Refresh();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    Refresh();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    Refresh();
}

void Collider2D::SetRestitution(float restitution) {
    restitution_ = restitution;
    Refresh();
}

// ---------------------------------------------------------------- circle

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    DescribeCommon(t);
    t.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Refresh();
}

void CircleCollider2D::CreateShapes() {
    Vec2 s = AbsScale();
    float r = radius_ * std::max(s.x, s.y);
    // Written as a negation so that a NaN radius is refused too. fixture_ then stays null, which
    // RemoveShape accepts.
    if (!(r >= kMinExtent)) {
        Log::Warning("Circle collider on '{}' has radius {}: it takes no part", gameObject()->name(), r);
        return;
    }
    b2CircleShape shape;
    Vec2 c = ToBody(offset());
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    fixture_ = AddShape(shape);
}

void CircleCollider2D::DestroyShapes() {
    RemoveShape(fixture_);
    fixture_ = nullptr;
}

// ---------------------------------------------------------------- box

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    DescribeCommon(t);
    t.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Refresh();
}

void BoxCollider2D::CreateShapes() {
    Vec2 s = AbsScale();
    // SetAsBox takes half extents: size 2 x 1 at scale (3, 1) gives hx = 3 and hy = 0.5.
    float hx = 0.5f * std::fabs(size_.x) * s.x, hy = 0.5f * std::fabs(size_.y) * s.y;
    if (!(hx >= kMinExtent && hy >= kMinExtent)) {
        Log::Warning("Box collider on '{}' has size {} x {}: it takes no part", gameObject()->name(), 2 * hx, 2 * hy);
        return;
    }
    b2PolygonShape shape;
    Vec2 c = ToBody(offset());
    shape.SetAsBox(hx, hy, {c.x, c.y}, AngleOnBody());
    fixture_ = AddShape(shape);
}

void BoxCollider2D::DestroyShapes() {
    RemoveShape(fixture_);
    fixture_ = nullptr;
}

}  // namespace engine
