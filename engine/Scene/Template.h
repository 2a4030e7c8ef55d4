#pragma once
// Authored object templates: JSON files under assets/templates (any sub-folder), named by
// their file name. A template is checked completely when it loads; a bad one is a
// ContentError naming the file and the place inside it, never a crash.
//
//   { "version": 1, "name": "Bullet", "tag": "Bullet", "layer": 3, "active": true,
//     "position": [0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "BulletBase", "enabled": true, "fields": { "speed": 8 } } ],
//     "children":   [ { "name": "Sprite", ... }, { "template": "Spark", "name": "Spark1", "position": [0, 1] } ] }
//
// A child with "template" is an instance of another template; it may override name, tag,
// active, position, rotation and scale. A scene file has the same nodes under "objects".
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

class World;
class Scene;

struct TemplateNode {
    std::string jsonPath;  // where this node sits in its file, for messages
    std::string name = "GameObject";
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec2> position;
    std::optional<float> rotation;
    std::optional<Vec2> scale;
    std::string nested;  // the name of another template this node is an instance of
    struct ComponentSpec {
        std::string type;
        bool enabled = true;
        nlohmann::json fields = nlohmann::json::object();
        std::string jsonPath;
    };
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    const TemplateNode& root() const { return root_; }

private:
    friend class TemplateLibrary;
    std::string name_;
    std::filesystem::path file_;
    TemplateNode root_;
};

class TemplateLibrary {
public:
    TemplateLibrary(ComponentRegistry& registry, World& world) : registry_(registry), world_(world) {}

    // Indexes every template file under `folder`. Two files with one name are an error
    // (logged; the first is kept).
    void SetFolder(const std::filesystem::path& folder);
    // Adds a template from text, e.g. a test fixture; replaces one of the same name.
    void AddFromText(const std::string& name, const std::string& jsonText, const std::string& file = "<memory>");
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;

    // Loads (once) and checks a template; throws ContentError.
    const Template& Load(const std::string& name);
    // Like Load, but logs the error and returns nullptr.
    const Template* TryLoad(const std::string& name);

    // Creates an instance in the world under `parent`, at `position` (world) with `rotation`
    // when given; runs Awake/OnEnable if it ends up active. nullptr (logged) on error.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr,
                            std::optional<Vec2> position = std::nullopt, std::optional<float> rotation = std::nullopt);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr,
                            std::optional<Vec2> position = std::nullopt, std::optional<float> rotation = std::nullopt);

    // An instance put in the world inactive at the active scene's top: none of its hooks run
    // until it is activated. For pools that fill up before they are used. nullptr (logged) on
    // error.
    GameObject* InstantiateIdle(const Template& t);

    // Builds an off-world tree (no hooks run). Throws ContentError.
    std::unique_ptr<GameObject> Build(const Template& t);
    // The same, nullptr (logged) on error.
    std::unique_ptr<GameObject> BuildOrLog(const Template& t);

    // Fills `scene` from a scene file; false (logged) on error.
    bool LoadScene(Scene& scene, const std::filesystem::path& file);

private:
    friend bool detail::ReadTemplateRef(const nlohmann::json& j, TemplateRef& out, BindContext& ctx,
                                        const std::string& path);

    Template Parse(const std::string& name, const nlohmann::json& j, const std::string& file);
    TemplateNode ParseNode(const nlohmann::json& j, const std::string& file, const std::string& path, bool isRoot);
    std::unique_ptr<GameObject> BuildNode(const TemplateNode& node, BindContext& ctx, std::set<std::string>& stack);
    void Check(const Template& t);

    ComponentRegistry& registry_;
    World& world_;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::unique_ptr<Template>> loaded_;
    std::set<std::string> loading_;
};

}  // namespace engine
