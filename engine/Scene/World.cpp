/*
 * Keeps the tree of game objects alive through a frame: objects enter through Adopt, get their
 * per-frame hooks from WalkLive, and leave through FlushDestroyed or a scene change. Destroy and
 * LoadScene only record a request, and FlushDestroyed and ProcessSceneLoad carry it out later, so
 * hooks can ask for either in the middle of a walk. Two scenes hold the roots, one replaced on
 * each load and one that stays. A walk collects plain component pointers before calling anything,
 * which is sound only because the flush refuses to delete while a walk is running.
 */
#include "engine/Scene/World.h"

#include <algorithm>

#include "engine/Core/Log.h"

namespace engine {

World::World()
    : persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "Untitled")) {}

// The active scene goes first, so objects that outlived scene loads are still there while its
// destroy hooks run.
World::~World() {
    // Run the destroy hooks of everything still alive so services can let go cleanly.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* root : std::vector<GameObject*>(s->roots())) DestroyTreeNow(root);
}

bool World::LoadScene(const std::string& name) {
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
        Log::Error("Scene '{}' is not in the build list.", name);
        return false;
    }
    // A second request before the load is processed replaces the first.
    pendingScene_ = name;
    return true;
}

bool World::ProcessSceneLoad() {
    if (pendingScene_.empty()) return true;
    std::string name = std::move(pendingScene_);
    // Cleared before any destroy hook runs, so a LoadScene call made by such a hook is kept for
    // the next ProcessSceneLoad instead of being lost.
    pendingScene_.clear();
    FlushDestroyed();
    // Iterates over a copy, because each DestroyTreeNow takes its root out of the scene's own
    // list.
    for (GameObject* root : std::vector<GameObject*>(active_->roots())) DestroyTreeNow(root);
    active_ = std::make_unique<Scene>(*this, name);
    Log::Info("Load scene {}", name);
    // Without a loader the new scene simply stays empty and counts as loaded. After a failed load
    // the new scene remains active; the old one is already gone.
    if (loader_ && !loader_(*active_)) {
        Log::Error("Scene '{}' could not be loaded.", name);
        return false;
    }
    return true;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject* o = root.get();
    Scene* scene = parent ? parent->scene_ : active_.get();
    if (!scene) scene = active_.get();
    o->VisitDepthFirst([&](GameObject* x) { x->scene_ = scene; });
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(std::move(root));
        parent->RebuildChildView();
        parent->MarkSubtreeChanged();
    } else {
        scene->AddRoot(std::move(root));
    }
    // Last on purpose: Awake and OnEnable must find the parent link and scene already set.
    if (o->activeInHierarchy()) o->PropagateActivation(true);
    return o;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots move; like the engines we imitate, a child takes its root along.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = root->scene_ ? root->scene_->TakeRoot(root) : nullptr;
    if (!owned) return;
    root->VisitDepthFirst([&](GameObject* x) { x->scene_ = persistent_.get(); });
    persistent_->AddRoot(std::move(owned));
}

void World::Destroy(GameObject* object) {
    // The mark keeps a repeated call from queueing the object twice, and makes running walks skip
    // its components at once.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingComponents_.emplace_back(component);
}

void World::DestroyTreeNow(GameObject* object) {
    // Hooks first (the whole subtree, children after their parent), deletion after.
    object->VisitDepthFirst([](GameObject* o) {
        o->destroyPending_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->RunDestroy();
    });
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    owned.reset();
}

void World::FlushDestroyed() {
    // Never under a hook walk: its snapshot holds plain pointers. The frame's end comes soon.
    if (walking_ > 0) return;
    // Destroy hooks may destroy more: loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Taken into a local list, since RunDestroy may queue more components while this loop
        // runs; those wait for the next round.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            c->RunDestroy();
            GameObject* owner = c->owner_;
            auto& list = owner->components_;
            // Looked up only after the hook, which may have changed the owner's list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            owner->RecountKinds();
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        // If a parent and its child are both queued, deleting the parent takes the child along, so
        // each ref is checked again here.
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyTreeNow(o);
    }
}

GameObject* World::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* o) {
        if (!found && o->activeInHierarchy() && o->tag_ == tag) found = o;
    });
    return found;
}

std::vector<GameObject*> World::FindObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* o) {
        if (o->activeInHierarchy() && o->tag_ == tag) out.push_back(o);
    });
    return out;
}

GameObject* World::Find(const std::string& name) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* o) {
        if (!found && o->activeInHierarchy() && o->name_ == name) found = o;
    });
    return found;
}

void World::CollectWalk(GameObject* o, ComponentHook hook, bool unstarted) {
    // Inactive subtrees hold nothing to call.
    if (o->destroyPending_ || !o->activeSelf_) return;
    // A component that lacks this hook is still collected until it has started. One with only
    // Start is picked up by the first update walk, started there, and skipped from then on.
    for (auto& c : o->components_)
        if (c->enabled_ && !c->destroyed_ && !c->destroyPending_ && ((unstarted && !c->started_) || !c->Skips(hook)))
            walk_.push_back(c.get());
    for (size_t i = 0; i < o->children_.size(); ++i) CollectWalk(o->children_[i].get(), hook, unstarted);
}

template <typename F>
void World::WalkLive(ComponentHook hook, bool unstarted, F&& call) {
    // Snapshot first: hooks may create, move or destroy objects while we walk. Nothing is
    // deleted before the frame's end (FlushDestroyed), so plain pointers stay good meanwhile.
    walk_.clear();
    for (Scene* s : {persistent_.get(), active_.get()})
        for (size_t i = 0; i < s->roots().size(); ++i) CollectWalk(s->roots()[i], hook, unstarted);
    // Moved out so that a walk begun inside a hook fills its own list; handing it back at the end
    // reuses the memory.
    auto snapshot = std::move(walk_);
    ++walking_;
    for (Component* c : snapshot) {
        // Checked again because an earlier hook in this walk may have disabled or destroyed the
        // component.
        if (c->destroyPending_ || !c->isActiveAndEnabled() || c->owner_->destroyPending_) continue;
        call(c);
    }
    --walking_;
    walk_ = std::move(snapshot);
}

void World::RunFixedUpdate() {
    WalkLive(kHookFixedUpdate, true, [](Component* c) {
        if (!c->started_) {
            // Set before the call, so a walk nested inside Start cannot start the component again.
            // Whichever of the fixed and normal updates comes first does the starting.
            c->started_ = true;
            c->Start();
            if (!c->isActiveAndEnabled()) return;
        }
        c->FixedUpdate();
    });
}

void World::RunUpdate(float deltaTime) {
    WalkLive(kHookUpdate, true, [deltaTime](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->isActiveAndEnabled()) return;
        }
        c->Update(deltaTime);
    });
}

void World::RunLateUpdate(float deltaTime) {
    WalkLive(kHookLateUpdate, false, [deltaTime](Component* c) {
        // Never starts anything: a component created during Update is collected here, but waits
        // for its Start in a later update walk.
        if (c->started_) c->LateUpdate(deltaTime);
    });
}

void World::BroadcastFocus(bool hasFocus) {
    WalkLive(kHookFocus, false, [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::BroadcastQuit() {
    WalkLive(kHookQuit, false, [](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
