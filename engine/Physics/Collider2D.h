#pragma once
// Colliders: the shapes of the physics world. A collider joins the simulation when it is
// enabled and its object active, and leaves it when it is disabled, its object deactivated or
// it is destroyed. On joining it reads, once:
//   - its body: the nearest Rigidbody2D on its object or above it, else a static body of its own
//     that follows its object (moving the object by code moves the collider);
//   - its layer: its object's layer() at that moment (Refresh() reads it again);
//   - its placement: offset and size scaled by the object's scale, placed by the object's
//     position and rotation relative to its body's object.
// Changing a shape setting through its setter rebuilds the collider in place.
#include "engine/Core/Math.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports touches (OnTriggerBegin/End) but stops nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    // Defaults to 0: bodies steered by velocity slide along walls instead of sticking to them.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float restitution() const { return restitution_; }
    void SetRestitution(float restitution);

    // The Rigidbody2D this collider belongs to; null when it has none (its own static body).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // True while its shapes are in the world.
    bool IsSimulated() const { return body_ != nullptr; }
    // The layer read from the object when the collider joined the simulation.
    int layer() const { return layer_; }
    // Leaves and rejoins the simulation, reading body, layer, scale and placement again.
    void Refresh();

protected:
    Collider2D() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Adds every shape with AddShape. Called with the body ready.
    virtual void CreateShapes() = 0;
    // Removes every shape with RemoveShape.
    virtual void DestroyShapes() = 0;
    // The body went away with the shapes on it: only drop the fixture pointers.
    virtual void ForgetShapes() = 0;

    b2Fixture* AddShape(const b2Shape& shape);
    void RemoveShape(b2Fixture* fixture);
    // From this object's local space to the body's: where a shape's point goes.
    Vec2 ToBody(Vec2 local) const;
    // This object's rotation relative to the body's, in radians.
    float AngleOnBody() const;
    // The object's scale, sign dropped.
    Vec2 AbsScale() const;
    Physics& physics() const { return *physics_; }

    template <typename C>
    static void DescribeCommon(TypeBuilder<C>& t) {
        t.Field("isTrigger", static_cast<bool C::*>(&Collider2D::isTrigger_))
            .Field("offset", static_cast<Vec2 C::*>(&Collider2D::offset_))
            .Field("density", static_cast<float C::*>(&Collider2D::density_))
            .Field("friction", static_cast<float C::*>(&Collider2D::friction_))
            .Field("restitution", static_cast<float C::*>(&Collider2D::restitution_));
    }

private:
    friend class Rigidbody2D;

    Rigidbody2D* FindRigidbody(const Rigidbody2D* exclude) const;
    void Attach(const Rigidbody2D* exclude = nullptr);
    void Detach();
    // The Rigidbody2D left the simulation; this collider waits for it.
    void BodyLost();
    // The Rigidbody2D's body is back: put the shapes on it.
    void BodyReady(b2Body* body);

    bool isTrigger_ = false;
    Vec2 offset_;
    float density_ = 1.f;
    float friction_ = 0.f;
    float restitution_ = 0.f;

    Physics* physics_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;     // where the shapes are
    b2Body* ownBody_ = nullptr;  // the static body made for a collider without Rigidbody2D
    GameObject* bodyObject_ = nullptr;
    Physics::BodySync ownSync_;
    int layer_ = 0;
    bool joined_ = false;  // between OnEnable and OnDisable
};

class CircleCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<CircleCollider2D>& t);

    // Before scale; the world radius is radius × the larger of the object's scale factors.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void CreateShapes() override;
    void DestroyShapes() override;
    void ForgetShapes() override { fixture_ = nullptr; }

private:
    float radius_ = 0.5f;
    b2Fixture* fixture_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<BoxCollider2D>& t);

    // Full width and height before scale.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void CreateShapes() override;
    void DestroyShapes() override;
    void ForgetShapes() override { fixture_ = nullptr; }

private:
    Vec2 size_ = Vec2::One();
    b2Fixture* fixture_ = nullptr;
};

}  // namespace engine
