#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/GameObject.h"

namespace engine {

// A named set of root objects. The world holds the active scene and a persistent one for the
// objects that survive scene loads.
class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    const std::vector<GameObject*>& roots() const { return rootView_; }

private:
    friend class World;
    friend class GameObject;

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void RebuildRootView();

    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> rootView_;
};

}  // namespace engine
