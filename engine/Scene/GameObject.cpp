/*
 * Keeps the object tree, its transforms and the life cycle of components. Objects own their
 * components and children, a scene owns the root objects, and raw-pointer views are rebuilt
 * whenever those lists change. Activation changes run down the tree and call the Awake, OnEnable
 * and OnDisable hooks, with flags on each component to stop a hook from running twice. Transforms
 * are stored relative to the parent and worked out by walking up to the root.
 */
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <stdexcept>

#include "engine/Scene/Scene.h"
#include "engine/Scene/World.h"

namespace engine {

// ---------------- type numbers

namespace detail {
namespace {
// Facts about the program's types, the same for every engine: they outlive each one.
struct TypeNumbers {
    std::unordered_map<std::type_index, uint32_t> numbers;
    // Indexed by type number, so it must grow in step with the map.
    std::vector<uint8_t> skips;
};
TypeNumbers& Types() {
    static TypeNumbers types;
    return types;
}
}  // namespace

// The number is the map's size before the insertion: the first type gets 0, the second 1. A known
// type keeps its number.
uint32_t ComponentTypeNumber(const std::type_info& type) {
    TypeNumbers& t = Types();
    auto [it, added] = t.numbers.try_emplace(std::type_index(type), static_cast<uint32_t>(t.numbers.size()));
    if (added) t.skips.push_back(0);
    return it->second;
}

// The reference points into a vector, so it must not be held while a new type may be numbered. The
// number must come from ComponentTypeNumber, as the index is not checked.
uint8_t& ComponentTypeSkips(uint32_t typeNumber) { return Types().skips[typeNumber]; }
}  // namespace detail

// ---------------- Component

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is kept even when no hook can run now; RunEnable is then left to a later
    // activation, which reads enabled_.
    if (!owner_ || !owner_->scene_ || !owner_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (enabled && !onEnableCalled_)
        RunEnable();
    else if (!enabled && onEnableCalled_)
        RunDisable();
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::RunAwake() {
    if (awoken_) return;
    // Set before the hook, so that Awake changing its own object's state cannot start a second
    // Awake.
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    // Set before the hook: if OnEnable disables the component, SetEnabled sees the flag and runs
    // OnDisable.
    onEnableCalled_ = true;
    OnEnable();
}

void Component::RunDisable() {
    onEnableCalled_ = false;
    OnDisable();
}

// An enabled component gets OnDisable before OnDestroy, and one that never awoke gets no
// OnDestroy. A second call does nothing.
void Component::RunDestroy() {
    if (destroyed_) return;
    if (onEnableCalled_) RunDisable();
    destroyed_ = true;
    if (awoken_) OnDestroy();
}

// ---------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then our own components: the reverse of construction.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Below an inactive parent the own flag may change while the effective state does not; then no
    // hooks run.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (scene_ && was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool becameActive) {
    // Called on the object whose state changed (whose own flag may just have gone false) and
    // then on its children; a child that is inactive by itself saw no change and is skipped.
    // A hook further up may have flipped the state back meanwhile: then there is nothing to do.
    if (destroyPending_ || activeInHierarchy() != becameActive) return;
    // Hooks may add components or children; walk by index and re-read the size.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (becameActive) {
            c->RunAwake();
            // Awake may have switched the object off, or enabled the component and so already run
            // OnEnable; both are checked again.
            if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) c->RunEnable();
        } else if (c->onEnableCalled_) {
            c->RunDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->PropagateActivation(becameActive);
}

// Walks one name per level: "Turret/Barrel" is cut at slash 6, then read on from 7. Only direct
// children are searched at each level, the first of equal names wins, and a missing part gives
// nullptr.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Starts from zero because OR-ing can add a kind but not take away that of a removed component.
void GameObject::RecountKinds() {
    kinds_ = 0;
    for (auto& c : components_) kinds_ |= c->Kinds();
    MarkSubtreeChanged();
}

uint16_t GameObject::SubtreeKinds() const {
    // Recomputed only when marked; clean children answer from their own stored value, so only
    // changed branches are walked.
    if (subtreeDirty_) {
        uint16_t kinds = kinds_;
        for (auto& child : children_) kinds |= child->SubtreeKinds();
        subtreeKinds_ = kinds;
        subtreeDirty_ = false;
    }
    return subtreeKinds_;
}

void GameObject::MarkSubtreeChanged() {
    // Every ancestor's stored value includes this object, so the mark must reach the root.
    for (GameObject* o = this; o; o = o->parent_) o->subtreeDirty_ = true;
}

void GameObject::RebuildChildView() {
    childView_.clear();
    for (auto& c : children_) childView_.push_back(c.get());
}

// Hands ownership to the caller, who must keep the result or the object dies. Returns nullptr when
// neither a parent nor a scene's root list holds it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (parent_) {
        parent_->MarkSubtreeChanged();
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        // Moved out before the erase, which would otherwise destroy this object.
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        parent_->RebuildChildView();
        parent_ = nullptr;
        return self;
    }
    if (scene_) return scene_->TakeRoot(this);
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world values must be read while the old parent is still in place.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool was = activeInHierarchy();
    Scene* oldScene = scene_;
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;  // not owned by anything we know: refuse rather than lose it
    Scene* newScene = parent ? parent->scene_ : oldScene;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        parent->RebuildChildView();
        parent->MarkSubtreeChanged();
    } else if (newScene) {
        newScene->AddRoot(std::move(self));
    }
    // The whole subtree moves along, since each object stores its own scene pointer.
    if (newScene != oldScene) VisitDepthFirst([&](GameObject* o) { o->scene_ = newScene; });
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 above = parent_ ? parent_->lossyScale() : Vec2::One();
        // Divides out the new parent's scale: world scale 2 below a parent of 4 gives local 0.5.
        // Below a zero scale the world value is taken as it is.
        localScale_ = {above.x != 0.f ? worldScale.x / above.x : worldScale.x,
                       above.y != 0.f ? worldScale.y / above.y : worldScale.y};
    }
    // Hooks run last, when the tree, the scene pointers and the transform are all settled.
    bool now = activeInHierarchy();
    if (scene_ && was != now) PropagateActivation(now);
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a turned
// object sits below a non-uniform scale.
Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

// Angles are summed without wrapping: 350 below 20 gives 370.
float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
void GameObject::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// One level at a time (scale, turn, move, then the parent's): folding all scales into one
// misplaces points once a non-uniform scale sits above a turned child.
namespace {
// Rotate() without its sine and cosine for the common unturned object: the very arithmetic it
// does with cos 0 = 1 and sin 0 = 0, so every result stays the same to the bit.
Vec2 TurnBy(Vec2 v, float degrees) {
    // Negative zero goes through Rotate, because its sine is -0 and could change the sign of a
    // zero result.
    if (degrees == 0.f && !std::signbit(degrees)) return {v.x * 1.f - v.y * 0.f, v.x * 0.f + v.y * 1.f};
    return Rotate(v, degrees);
}
}  // namespace

Vec2 GameObject::TransformPoint(Vec2 local) const {
    // With scale (2, 3), no turn and position (10, 0), local (1, 1) becomes (12, 3) in the
    // parent's space.
    Vec2 p = localPosition_ + TurnBy({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Gives the world origin and the world images of the two unit axes, so a caller can map many
// points with one walk up the tree. A child at (3, 0) below a parent at (10, 0) with scale 2 gets
// origin (16, 0) and x axis (2, 0).
void GameObject::LocalToWorld(Vec2& origin, Vec2& x, Vec2& y) const {
    const Vec2 ex = TurnBy({localScale_.x, 0.f}, localRotation_), ey = TurnBy({0.f, localScale_.y}, localRotation_);
    if (!parent_) {
        origin = localPosition_;
        x = ex;
        y = ey;
        return;
    }
    Vec2 po, px, py;
    parent_->LocalToWorld(po, px, py);
    origin = po + px * localPosition_.x + py * localPosition_.y;
    x = px * ex.x + py * ex.y;
    y = px * ey.x + py * ey.y;
}

// Undoes the parents first, then the own move, turn and scale, the reverse of TransformPoint. An
// axis of zero scale cannot be undone and gives 0.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec2 r = TurnBy(p - localPosition_, -localRotation_);
    return {localScale_.x != 0.f ? r.x / localScale_.x : 0.f, localScale_.y != 0.f ? r.y / localScale_.y : 0.f};
}

Vec2 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
void GameObject::SetPosition(Vec2 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->TypeNumber();
    kinds_ |= c->Kinds();
    MarkSubtreeChanged();
    // Stored before its hooks run, so Awake already finds the component on its object.
    components_.push_back(std::move(component));
    // Outside a scene, on an inactive object or on one about to be destroyed, the component is
    // only stored.
    if (scene_ && activeInHierarchy() && !destroyPending_) {
        c->RunAwake();
        if (c->enabled_ && !c->destroyed_ && !c->onEnableCalled_ && activeInHierarchy()) c->RunEnable();
    }
    return c;
}

// ---------------- Scene

Scene::~Scene() = default;

// Leaves the scene pointer alone; SetParent updates it when the scene changes.
void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
    RebuildRootView();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    // Ownership leaves the list before the erase, so the object survives it.
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    RebuildRootView();
    return out;
}

void Scene::RebuildRootView() {
    rootView_.clear();
    for (auto& r : roots_) rootView_.push_back(r.get());
}

}  // namespace engine

namespace engine {

Engine* GameObject::engine() const { return scene_ ? scene_->world().engine() : nullptr; }

// Unlike the object's version, which returns nullptr, this throws std::logic_error when there is
// no engine to give.
Engine& Component::engine() const {
    if (Engine* e = owner_ ? owner_->engine() : nullptr) return *e;
    throw std::logic_error("A component asked for its engine while its object is in no engine's world.");
}

}  // namespace engine
