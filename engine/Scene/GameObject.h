#pragma once
// Objects, components and the transform. An object has a name, a tag, an active flag, a
// parent and ordered children; components carry the behaviour and get lifecycle hooks in
// this order: Awake (when an active object is created), OnEnable, Start (before the first
// Update), Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class GameObject;
class Scene;
class World;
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
    // The engine whose world holds this component's object: how the engine's own components
    // reach their systems (physics, audio, the scheduler) without a global. A logic error when
    // the object is in no engine's world.
    Engine& engine() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    GameObject* owner_ = nullptr;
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

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class TemplateLibrary;

    void PropagateActivation(bool becameActive);
    void RebuildChildView();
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
    Vec2 localPosition_;
    float localRotation_ = 0.f;
    Vec2 localScale_ = Vec2::One();
};

// ---- templates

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
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyPending_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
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
