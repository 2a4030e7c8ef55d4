#pragma once
// The live object world: the active scene, the objects that survive scene loads, deferred
// destruction and deferred scene loading, and the walks that call the component hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

namespace engine {

class Engine;

class World {
public:
    // The engine this world belongs to; null for a world made on its own (some tests).
    Engine* engine() const { return engine_; }

    // Fills a freshly created scene with its authored objects; false when it could not.
    using SceneLoader = std::function<bool(Scene& scene)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- scenes
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    void SetBuildList(std::vector<std::string> sceneNames) { buildList_ = std::move(sceneNames); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Takes effect at the end of the frame: every object of the active scene is destroyed and
    // the named scene's objects are created. False (and nothing happens) for a name that is
    // not in the build list.
    bool LoadScene(const std::string& name);
    // Does the pending load now; the engine calls it at the end of each frame. False when a
    // load was pending and the scene's content could not be used.
    bool ProcessSceneLoad();
    const std::string& PendingSceneLoad() const { return pendingScene_; }

    // --- objects
    // A new empty object: under `parent` when given, else a root of the active scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Brings a tree built off-world into the world under `parent` (or as a root of the
    // active scene) and runs Awake/OnEnable for every object that is active in the hierarchy.
    GameObject* Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    void DontDestroyOnLoad(GameObject* object);
    // Deferred: the object (with its subtree) or component goes at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Deletes everything marked for destruction now.
    void FlushDestroyed();

    // Active objects only, the persistent scene first, depth first.
    GameObject* FindWithTag(const std::string& tag);
    std::vector<GameObject*> FindObjectsWithTag(const std::string& tag);
    GameObject* Find(const std::string& name);
    template <typename T>
    T* FindObjectOfType();

    // --- hook walks, in hierarchy order
    void RunFixedUpdate();
    void RunUpdate(float deltaTime);
    void RunLateUpdate(float deltaTime);
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();

    // Every object currently in the world, depth first (persistent scene first).
    template <typename F>
    void ForEachObject(F&& f);

private:
    friend class Engine;
    Engine* engine_ = nullptr;

    template <typename F>
    void WalkLive(ComponentHook hook, bool unstarted, F&& call);
    void CollectWalk(GameObject* o, ComponentHook hook, bool unstarted);
    void DestroyTreeNow(GameObject* object);

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::string> buildList_;
    SceneLoader loader_;
    std::string pendingScene_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<Component*> walk_;
    int walking_ = 0;
};

template <typename F>
void World::ForEachObject(F&& f) {
    // By index: the visitor may add roots (they are visited too) but must not remove any.
    for (Scene* s : {persistent_.get(), active_.get()})
        for (size_t i = 0; i < s->roots().size(); ++i) s->roots()[i]->VisitDepthFirst(f);
}

template <typename T>
T* World::FindObjectOfType() {
    T* found = nullptr;
    ForEachObject([&](GameObject* o) {
        if (!found && o->activeInHierarchy())
            if (auto* t = o->GetComponent<T>()) found = t;
    });
    return found;
}

}  // namespace engine
