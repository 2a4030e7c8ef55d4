#pragma once
// Contacts as components hear them. Box2D reports touches in the middle of its step, where
// nothing may be changed; the physics world collects them and, once the step is over, tells
// every component that implements ContactHandler on the two objects involved:
//
//   class Brick : public engine::Component, public engine::ContactHandler {
//       void OnContactBegin(const engine::Contact2D& c) override { ... c.otherCollider ... }
//   };
//
// Rules the game can rely on:
//   - One begin per start of touch of two colliders (however many of their shapes touch, and
//     for how many steps); one end when they no longer touch at all. A tile collider whose
//     rectangles are rebuilt under a touching body does not end and begin again.
//   - Solid pairs get OnContactBegin/End; pairs where either collider is a trigger get
//     OnTriggerBegin/End instead (triggers report no point or normal).
//   - Both objects are told, first the object of one collider, then the other's; when a
//     collider sits on a child of its rigidbody's object, the body's object is told too.
//   - Only active, enabled components are called, and only while their object is active and
//     not destroyed: a handler that destroys or deactivates an object (its own or the other)
//     stops that object from hearing more. Later contacts of a collider that was destroyed or
//     taken out of the simulation by an earlier handler in the same delivery are skipped.
//   - Anything may be done inside a handler: move, create, destroy, deactivate, query, change
//     tiles. Destruction takes effect at the end of the frame, as always.
//   - An end is not reported once one of the two colliders has been deleted.
//   - Box2D only lets shapes touch when at least one of the two bodies is dynamic: static and
//     kinematic colliders (triggers included) see dynamic bodies, never each other.
#include "engine/Core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Contact2D {
    // The collider of the object being told.
    Collider2D* collider = nullptr;
    // The collider it touches, its object and its body (null when it has no Rigidbody2D).
    Collider2D* otherCollider = nullptr;
    GameObject* otherObject = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // Where the shapes first touched (world), and the unit normal pointing from the other
    // collider toward this one. Triggers: the midpoint of the two shapes and a zero normal.
    Vec2 point;
    Vec2 normal;
    bool isTrigger = false;
};

class ContactHandler {
public:
    virtual ~ContactHandler() = default;
    virtual void OnContactBegin(const Contact2D& /*contact*/) {}
    virtual void OnContactEnd(const Contact2D& /*contact*/) {}
    virtual void OnTriggerBegin(const Contact2D& /*contact*/) {}
    virtual void OnTriggerEnd(const Contact2D& /*contact*/) {}
};

}  // namespace engine
