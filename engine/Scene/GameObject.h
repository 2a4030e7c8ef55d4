#pragma once
// Objects, components and the transform. An object has a name, a tag, an active flag, a
// parent and ordered children; components carry the behaviour and get lifecycle hooks in
// this order: Awake (when an active object is created), OnEnable, Start (before the first
// Update), Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class GameObject;
class Scene;
class World;
class Component;

// The hooks a frame walks. A component type that leaves one at its default is skipped by that
// walk: the default marks the type when it first runs (see World).
enum ComponentHook : uint8_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookFocus = 1 << 3,
    kHookQuit = 1 << 4,
};

// Kinds of engine component the UI and the renderer look for on every object every frame. An
// object knows which kinds it holds, so those walks skip the look-up everywhere else.
enum ComponentKind : uint16_t {
    kKindCanvas = 1 << 0,
    kKindSafeArea = 1 << 1,
    kKindLayoutGroup = 1 << 2,
    kKindScrollView = 1 << 3,
    kKindUiGraphic = 1 << 4,
    kKindRenderer = 1 << 5,
    kKindCamera = 1 << 6,
};

namespace detail {
// Dense numbers for the concrete component types, given out as each is first seen.
uint32_t ComponentTypeNumber(const std::type_info& type);
// Per concrete type: the hooks it leaves at their defaults.
uint8_t& ComponentTypeSkips(uint32_t typeNumber);

// Where a T sits inside each concrete component type, learnt by one dynamic_cast per pair and
// then read by the type's number: GetComponent<T> costs an array read instead of a cast walk.
template <typename T>
struct CastTable {
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNone = INT32_MIN + 1;
    static inline std::vector<int32_t> offsets;
};
}  // namespace detail
class Engine;

class Component : public Tracked {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while the object is active in the hierarchy and this component is enabled.
    bool isActiveAndEnabled() const;
    // The registry name when created from a template or registered; empty otherwise.
    const std::string& TypeName() const { return typeName_; }
    // The ComponentKind flags this component is; an override includes its base's.
    virtual uint16_t Kinds() const { return 0; }
    // The number of this component's concrete type (see detail::ComponentTypeNumber).
    uint32_t TypeNumber() const {
        if (typeNumber_ == kNoTypeNumber) typeNumber_ = detail::ComponentTypeNumber(typeid(*this));
        return typeNumber_;
    }
    // The engine whose world holds this component's object: how the engine's own components
    // reach their systems (physics, audio, the scheduler) without a global. A logic error when
    // the object is in no engine's world.
    Engine& engine() const;

protected:
    // The defaults of the walked hooks tell the walk that this type can be left out of it.
    // An override must not call them (none needs to: they do nothing).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) { SkipHook(kHookUpdate); }
    virtual void FixedUpdate() { SkipHook(kHookFixedUpdate); }
    virtual void LateUpdate(float /*deltaTime*/) { SkipHook(kHookLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) { SkipHook(kHookFocus); }
    virtual void OnApplicationQuit() { SkipHook(kHookQuit); }

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void SkipHook(ComponentHook hook) const { detail::ComponentTypeSkips(TypeNumber()) |= hook; }
    bool Skips(ComponentHook hook) const { return (detail::ComponentTypeSkips(TypeNumber()) & hook) != 0; }

    static constexpr uint32_t kNoTypeNumber = UINT32_MAX;
    GameObject* owner_ = nullptr;
    mutable uint32_t typeNumber_ = kNoTypeNumber;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

class GameObject : public Tracked {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // --- identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Destroyed this frame and about to be deleted at the end of it.
    bool IsDestroyPending() const { return destroyPending_; }

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return childView_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Child by name; a path "a/b" walks down.
    GameObject* Find(const std::string& path) const;
    // Moves this object under `parent` (nullptr: a root of its current scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    Scene* scene() const { return scene_; }
    // The engine of the world this object is in; null for an object in none.
    Engine* engine() const;
    // Depth-first, this object first.
    template <typename F>
    void VisitDepthFirst(F&& f);

    // --- transform: rotation is degrees about the view axis, counter-clockwise
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    // The whole local-to-world map at once: a local point p lands on origin + x * p.x + y * p.y.
    // One walk up the hierarchy for any number of points (drawing); equal to TransformPoint up
    // to rounding.
    void LocalToWorld(Vec2& origin, Vec2& x, Vec2& y) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // --- components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any component of this object is of one of these kinds (destroyed ones may still
    // count until the frame's end: a hint to skip the look-up, not an answer).
    bool MayHave(uint16_t kinds) const { return (kinds_ & kinds) != 0; }
    // The same for this object and everything below it (worked out again only after
    // components or children came or went), so a walk can skip a subtree with none.
    bool SubtreeMayHave(uint16_t kinds) const { return (SubtreeKinds() & kinds) != 0; }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class TemplateLibrary;

    void PropagateActivation(bool becameActive);
    void RebuildChildView();
    void RecountKinds();
    uint16_t SubtreeKinds() const;
    // This object's subtree changed: it and every object above work their kinds out again.
    void MarkSubtreeChanged();
    std::unique_ptr<GameObject> DetachFromParent();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<GameObject*> childView_;
    std::vector<std::unique_ptr<Component>> components_;
    uint16_t kinds_ = 0;
    mutable uint16_t subtreeKinds_ = 0;
    mutable bool subtreeDirty_ = true;
    Vec2 localPosition_;
    float localRotation_ = 0.f;
    Vec2 localScale_ = Vec2::One();
};

// ---- templates

// dynamic_cast<T*>(c) for components, without the cast's walk once the pair is known.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        using Table = detail::CastTable<std::remove_cv_t<T>>;
        auto& offsets = Table::offsets;
        const uint32_t n = c->TypeNumber();
        if (n >= offsets.size()) offsets.resize(n + 1, Table::kUnknown);
        int32_t& offset = offsets[n];
        if (offset == Table::kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
                       : Table::kNone;
            return t;
        }
        if (offset == Table::kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}
template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

template <typename F>
void GameObject::VisitDepthFirst(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitDepthFirst(f);
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyPending_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyPending_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](const GameObject* o, auto& self) -> void {
        if (!includeInactive && !o->activeInHierarchy()) return;
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
        for (auto& child : o->children_) self(child.get(), self);
    };
    visit(this, visit);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
