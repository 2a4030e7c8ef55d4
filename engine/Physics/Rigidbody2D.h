#pragma once
// A physics body. Colliders on its object and on descendants (down to the next object with
// a Rigidbody2D of its own) become its shapes; colliders with no Rigidbody2D above them sit on
// a static body of their own.
//
// The body is in the simulation while the component is enabled and its object active; a
// disabled Rigidbody2D takes its colliders out with it (they come back when it is enabled).
// Its velocity survives being taken out, so a pooled object keeps what it was given.
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/GameObject.h"

class b2Body;

namespace engine {

class Collider2D;
template <typename C>
class TypeBuilder;

// Authored as numbers: 0 Dynamic, 1 Kinematic, 2 Static.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    static void Describe(TypeBuilder<Rigidbody2D>& t);

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);

    // World units per second.
    Vec2 linearVelocity() const;
    void SetLinearVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise; only moves bodies whose rotation is not fixed.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's mass: the authored one, or (when that is 0) what its colliders' density gives.
    float mass() const;
    // 0 hands the mass back to the colliders' density.
    void SetMass(float mass);
    // Velocity lost per second: v *= 1 / (1 + dt * damping) every step.
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    // On by default: a top-down body is steered, never spun by what it hits.
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other dynamic bodies (fast, small bodies such as bullets).
    bool continuous() const { return continuous_; }
    void SetContinuous(bool continuous);

    // The body's position in the world (the object's while out of the simulation).
    Vec2 position() const;
    bool IsSimulated() const { return body_ != nullptr; }
    // Colliders currently attached (in the simulation, or waiting for this body to return).
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;

    void ClaimColliders(GameObject* object);
    void ApplyMass();
    void Unlink(Collider2D* collider);

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 0.f;
    float linearDamping_ = 0.f;
    float angularDamping_ = 0.f;
    bool fixedRotation_ = true;
    bool continuous_ = false;
    Vec2 velocity_;
    float angularVelocity_ = 0.f;

    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Physics::BodySync sync_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
