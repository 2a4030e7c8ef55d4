/*
 * Keeps a Box2D body alive while the component is enabled and holds the settings in fields that
 * outlast the body. Setters store their value and pass it on only when a body exists; OnEnable
 * builds a new body from the fields, and OnDisable copies the velocities back before destroying
 * it. Each linked collider points back here through rigidbody_ and is listed in colliders_, so
 * both sides of the link have to change together.
 */
#include "engine/Physics/Rigidbody2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

// Dynamic leaves the switch instead of returning inside it, so a number outside the enum also ends
// up as a dynamic body.
b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Hooks have run for anything that was in the world; this only covers odd teardown orders.
    for (Collider2D* c : colliders_) c->rigidbody_ = nullptr;
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("linearDamping", &Rigidbody2D::linearDamping_)
        .Field("angularDamping", &Rigidbody2D::angularDamping_)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .Field("continuous", &Rigidbody2D::continuous_)
        .Field("velocity", &Rigidbody2D::velocity_);
}

void Rigidbody2D::OnEnable() {
    physics_ = &engine().physics();
    sync_ = {};
    sync_.object = gameObject();
    sync_.rigidbody = this;
    // A static body turns both flags off, while fixed rotation turns off only the second.
    // SetBodyType and SetFixedRotation derive them by the same rule.
    sync_.writesBack = bodyType_ != BodyType::Static;
    sync_.writesRotation = sync_.writesBack && !fixedRotation_;
    body_ = physics_->CreateBody(sync_, ToB2(bodyType_), fixedRotation_, continuous_);
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
    if (bodyType_ != BodyType::Static) {
        body_->SetLinearVelocity({velocity_.x, velocity_.y});
        body_->SetAngularVelocity(angularVelocity_ * kDegToRad);
    }
    // Colliders that were waiting for this body, or that sat on a static body (or a body
    // further up) because this one did not exist yet.
    ClaimColliders(gameObject());
    // Has to follow the claim, since the mass data comes from the shapes on the body.
    ApplyMass();
}

// Walks down depth first, skipping inactive objects and subtrees with their own Rigidbody2D. A
// collider already linked here only needs the new body; one linked elsewhere is moved over if its
// own search now ends at this component.
void Rigidbody2D::ClaimColliders(GameObject* object) {
    if (!object->activeSelf()) return;
    if (object != gameObject())
        if (object->GetComponent<Rigidbody2D>()) return;  // that subtree has its own body
    for (size_t i = 0; i < object->components().size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(object->components()[i].get());
        if (!c || !c->joined_) continue;
        if (c->rigidbody_ == this) {
            if (!c->body_) c->BodyReady(body_);
            continue;
        }
        if (c->FindRigidbody(nullptr) != this) continue;
        c->Detach();
        c->Attach();
    }
    for (size_t i = 0; i < object->children().size(); ++i) ClaimColliders(object->children()[i]);
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // The getters read the body while it exists and these same fields once it is gone, so saving
    // after the destroy would lose the current speed.
    velocity_ = linearVelocity();
    angularVelocity_ = angularVelocity();
    // Destroying the body takes every shape on it; the colliders then wait for it.
    physics_->DestroyBody(body_);
    body_ = nullptr;
    for (Collider2D* c : colliders_) c->BodyLost();
}

void Rigidbody2D::OnDestroy() {
    // Colliders that outlive their body fall back to the next body up, or to their own. When
    // the whole object goes, so do they: no point in moving them.
    std::vector<Collider2D*> orphans;
    // Looping over a local list keeps the iteration valid whatever Attach or Unlink does to
    // colliders_.
    orphans.swap(colliders_);
    bool objectGoes = gameObject()->IsDestroyPending();
    for (Collider2D* c : orphans) {
        c->rigidbody_ = nullptr;
        if (c->joined_ && !objectGoes) c->Attach(this);
    }
}

void Rigidbody2D::Unlink(Collider2D* collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it != colliders_.end()) colliders_.erase(it);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || bodyType_ != BodyType::Dynamic) return;
    body_->ResetMassData();
    if (mass_ > 0.f) {
        b2MassData m;
        body_->GetMassData(&m);
        float old = m.mass;
        // Without any mass from the shapes there is no ratio to take, and dividing would be by
        // zero.
        m.I = old > 0.f ? m.I * (mass_ / old) : 0.f;
        m.mass = mass_;
        body_->SetMassData(&m);
    }
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    sync_.writesBack = type != BodyType::Static;
    sync_.writesRotation = sync_.writesBack && !fixedRotation_;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // Box2D recomputes the mass from density when the type changes, so an authored mass must be
    // put back.
    ApplyMass();
}

Vec2 Rigidbody2D::linearVelocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetLinearVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Rigidbody2D::mass() const {
    if (body_) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // A negative mass becomes 0, which makes ApplyMass keep the density-based value.
    mass_ = std::max(0.f, mass);
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    sync_.writesRotation = sync_.writesBack && !fixed;
    if (body_) body_->SetFixedRotation(fixed);
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (body_) body_->SetBullet(continuous);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return gameObject() ? gameObject()->position() : Vec2{};
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

}  // namespace engine
