/*
 * Turns JSON text into checked templates, and templates into trees of game objects for the world.
 * Load finds the text for a name, parses it into nodes, proves them with a trial Build and only
 * then caches the result. Build makes a tree outside the world, binds component fields through a
 * BindContext, runs the deferred references and throws if an error was noted. Instantiate and
 * LoadScene hand finished trees to the world through Adopt. Structural errors throw ContentError
 * at once, while field errors gather in the context. The set loading_, shared by Load and
 * ReadTemplateRef, marks templates still being checked.
 */
#include "engine/Scene/Template.h"
#include "engine/Content/JsonLimits.h"

#include <fstream>
#include <sstream>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Scene/World.h"

namespace engine {

using nlohmann::json;

// ---------------- field readers that need more than a header

bool FieldTraits<Color>::Read(const json& j, Color& out, BindContext& ctx, const std::string& path) {
    // Gives 0 to 15 for a hex digit of either case ('c' is 12), and -1 for anything else.
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float v[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step takes the two digits after position i, past the '#', and writes channel i
            // / 2. For "#ff8000", i = 2 reads '8' and '0', so green is 128 / 255, about 0.5. A
            // seven-character string stops after i = 4, which leaves alpha at 1.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                out = {v[0], v[1], v[2], v[3]};
                return true;
            }
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Array channels are taken as they are, neither divided by 255 nor clamped. With three
        // entries alpha stays 1.
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                ok = false;
            else
                v[i] = j[i].get<float>();
        }
        if (ok) {
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    // Each rejected form ends here, with out still holding its earlier value.
    ctx.Fail(path, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    return false;
}

namespace detail {

// Null clears the reference. Without a library only the name is stored and target keeps its old
// value. Otherwise the named template is loaded and checked here, so a broken one is reported
// against the field that names it.
bool ReadTemplateRef(const json& j, TemplateRef& out, BindContext& ctx, const std::string& path) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail(path, "expected the name of a template");
        return false;
    }
    out.name = j.get<std::string>();
    if (!ctx.library) return true;
    // Naming a template is not containing it: one that is being checked right now (this very
    // template, or one whose check led here) exists, and is bound for real once it has loaded.
    if (ctx.library->loading_.count(out.name)) {
        // The null target only reaches trees built while that template is still in loading_. A
        // Build after the load has finished gets the target from the cache.
        out.target = nullptr;
        return true;
    }
    try {
        out.target = &ctx.library->Load(out.name);
    } catch (const ContentError& e) {
        ctx.Fail(path, "template '" + out.name + "' cannot be used: " + e.what());
        return false;
    }
    return true;
}

// An empty path or "." means the root itself. The search starts at ctx.root, and Build makes a new
// context for each template, so a path inside a nested template is looked up from that template's
// own root. A miss is noted on ctx and gives nullptr.
GameObject* ResolvePath(BindContext& ctx, const std::string& objectPath, const std::string& jsonPath) {
    if (objectPath.empty() || objectPath == ".") return ctx.root;
    GameObject* o = ctx.root ? ctx.root->Find(objectPath) : nullptr;
    if (!o) ctx.Fail(jsonPath, "no object '" + objectPath + "' in this template");
    return o;
}

}  // namespace detail

// ---------------- library

void TemplateLibrary::SetFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Template folder '{}' does not exist.", folder.string());
        return;
    }
    // Only names and paths are gathered here; Load reads the contents. The name is the file name
    // without folder or extension, so "ui/Button.json" is known as "Button" and subfolders do not
    // keep equal names apart.
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        auto [it, added] = files_.emplace(name, entry.path());
        // Indexing the same folder again is harmless; two different files with one name are not.
        if (!added && it->second != entry.path())
            Log::Error("Two templates are named '{}': {} and {}; the first is used.", name, it->second.string(),
                       entry.path().string());
    }
}

// Adds or replaces a template held as text. Load prefers texts_ to the disk, but looks in files_
// first, so the name needs an entry there too; that entry also labels error messages. Dropping the
// cached template makes the next Load parse the new text, and ends the life of the old one, so
// references from an earlier Load of this name must not be kept.
void TemplateLibrary::AddFromText(const std::string& name, const std::string& jsonText, const std::string& file) {
    texts_[name] = jsonText;
    files_[name] = file;
    loaded_.erase(name);
}

// True means the name is indexed, not that the template is valid; Load can still throw for it.
bool TemplateLibrary::Has(const std::string& name) const { return files_.count(name) || texts_.count(name); }

// AddFromText enters its names in files_ as well, so this one map covers templates held as text.
std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, file] : files_) out.push_back(name);
    return out;
}

// For callers that want a log entry and nullptr instead of an exception. Only ContentError is
// caught.
const Template* TemplateLibrary::TryLoad(const std::string& name) {
    try {
        return &Load(name);
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

// Returns the cached template or reads, parses and checks it. A failed load leaves nothing in the
// cache, so the next call tries again from the start.
const Template& TemplateLibrary::Load(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    auto fileIt = files_.find(name);
    if (fileIt == files_.end()) throw ContentError("No template named '" + name + "'.");
    std::string file = fileIt->second.string();
    // Catches containment through other templates. If A holds an instance of B and B one of A,
    // checking A loads B, whose check calls Load for A while A is still in loading_.
    if (loading_.count(name)) throw ContentError(file + ": template '" + name + "' contains itself.");

    std::string text;
    if (auto t = texts_.find(name); t != texts_.end()) {
        text = t->second;
    } else {
        std::ifstream in(fileIt->second, std::ios::binary);
        if (!in) throw ContentError(file + ": cannot be read.");
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    std::string why;
    auto parsed = ParseJsonLimited(text, why);
    if (!parsed) throw ContentError(file + ": not valid JSON (" + why + ").");
    json j = std::move(*parsed);

    // The name must be in the set before Check, because the trial build can come back to Load or
    // ReadTemplateRef with this same name. Both ways out of the block take it off again; a name
    // left behind would make later loads fail as self-containing.
    loading_.insert(name);
    try {
        auto t = std::make_unique<Template>(Parse(name, j, file));
        Check(*t);
        loading_.erase(name);
        // Stored only after Check has passed, so what the cache returns has been built once
        // without errors.
        return *(loaded_[name] = std::move(t));
    } catch (...) {
        loading_.erase(name);
        throw;
    }
}

Template TemplateLibrary::Parse(const std::string& name, const json& j, const std::string& file) {
    if (!j.is_object()) throw ContentError(file + ": a template must be a JSON object.");
    // A missing version is accepted. A present one must be the integer 1; 1.0 is refused because
    // it parses as a floating-point number.
    if (j.contains("version") && (!j["version"].is_number_integer() || j["version"].get<int>() != 1))
        throw ContentError(file + ": version: only version 1 is understood.");
    Template t;
    t.name_ = name;
    t.file_ = file;
    t.root_ = ParseNode(j, file, "", true);
    // A root without a name takes the template's, so Button.json gives an object called "Button".
    if (!j.contains("name")) t.root_.name = name;
    return t;
}

// Reads one object and, by recursion, its children. Optional settings stay unset when their key is
// absent, which lets BuildNode tell "not given" from a given 0 or false. The path grows with the
// depth, as in "children[0].components[1].fields.speed", so that an error points at its exact
// place.
TemplateNode TemplateLibrary::ParseNode(const json& j, const std::string& file, const std::string& path, bool isRoot) {
    // Throws in every case, so the code after a failed test can rely on the value having the right
    // type.
    auto fail = [&](const std::string& at, const std::string& msg) {
        throw ContentError(file + ": " + (at.empty() ? std::string("(root)") : at) + ": " + msg);
    };
    if (!j.is_object()) fail(path, "expected an object");
    TemplateNode n;
    n.jsonPath = path;
    auto key = [&](const char* k) { return path.empty() ? std::string(k) : path + "." + k; };
    for (auto& [k, v] : j.items()) {
        if (k == "version" && isRoot) continue;
        if (k == "name") {
            if (!v.is_string()) fail(key("name"), "expected a text");
            n.name = v.get<std::string>();
        } else if (k == "tag") {
            if (!v.is_string()) fail(key("tag"), "expected a text");
            n.tag = v.get<std::string>();
        } else if (k == "layer") {
            if (!v.is_number_integer()) fail(key("layer"), "expected a whole number");
            n.layer = v.get<int>();
        } else if (k == "active") {
            if (!v.is_boolean()) fail(key("active"), "expected true or false");
            n.active = v.get<bool>();
        } else if (k == "position" || k == "scale") {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                fail(key(k.c_str()), "expected [x, y]");
            Vec2 p{v[0].get<float>(), v[1].get<float>()};
            (k == "position" ? n.position : n.scale) = p;
        } else if (k == "rotation") {
            if (!v.is_number()) fail(key("rotation"), "expected a number");
            n.rotation = v.get<float>();
        } else if (k == "template") {
            if (isRoot) fail(key("template"), "a template's root cannot be an instance of another template");
            if (!v.is_string()) fail(key("template"), "expected the name of a template");
            n.nested = v.get<std::string>();
        } else if (k == "components") {
            if (!v.is_array()) fail(key("components"), "expected a list");
            for (size_t i = 0; i < v.size(); ++i) {
                std::string cp = key("components") + "[" + std::to_string(i) + "]";
                const json& c = v[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(cp, "expected an object with a \"type\"");
                TemplateNode::ComponentSpec entry;
                entry.jsonPath = cp;
                entry.type = c["type"].get<std::string>();
                // The type must be registered before the template is loaded. BuildNode relies on
                // this test and on the field test below when it uses the registry without checking
                // again.
                const auto* info = registry_.Find(entry.type);
                if (!info) fail(cp + ".type", "unknown component '" + entry.type + "'");
                for (auto& [ck, cv] : c.items()) {
                    if (ck == "type") continue;
                    if (ck == "enabled") {
                        if (!cv.is_boolean()) fail(cp + ".enabled", "expected true or false");
                        entry.enabled = cv.get<bool>();
                    } else if (ck == "fields") {
                        if (!cv.is_object()) fail(cp + ".fields", "expected an object");
                        // Only field names are checked here. The values are read by the field
                        // binders in BuildNode, which the trial build runs.
                        for (auto& [fk, fv] : cv.items())
                            if (!info->fields.count(fk))
                                fail(cp + ".fields." + fk, "component '" + entry.type + "' has no field '" + fk + "'");
                        entry.fields = cv;
                    } else {
                        fail(cp + "." + ck, "unknown key");
                    }
                }
                n.components.push_back(std::move(entry));
            }
        } else if (k == "children") {
            if (!v.is_array()) fail(key("children"), "expected a list");
            for (size_t i = 0; i < v.size(); ++i)
                n.children.push_back(ParseNode(v[i], file, key("children") + "[" + std::to_string(i) + "]", false));
        } else {
            // Unknown keys are errors, so a misspelt setting fails the load instead of being
            // silently ignored.
            fail(key(k.c_str()), "unknown key");
        }
    }
    // Has to wait until all keys are read, since "template" may come before or after the other
    // two. Empty lists pass.
    if (!n.nested.empty() && (!n.components.empty() || !n.children.empty()))
        fail(path, "an instance of another template cannot add components or children");
    return n;
}

void TemplateLibrary::Check(const Template& t) {
    // A dry build binds every field and resolves every reference; nothing runs.
    std::unique_ptr<GameObject> tree = Build(t);
    // The trial tree never entered the world; only the absence of an exception matters.
    tree.reset();
}

// Builds a fresh tree owned by the caller, or throws ContentError with all gathered field and
// reference errors, one per line. On a throw the unfinished tree is freed.
std::unique_ptr<GameObject> TemplateLibrary::Build(const Template& t) {
    BindContext ctx;
    ctx.file = t.file().string();
    ctx.library = this;
    std::set<std::string> stack{t.name()};
    std::unique_ptr<GameObject> root = BuildNode(t.root(), ctx, stack);
    ctx.root = root.get();
    // Runs after the last node is built, so a reference can name an object that stands later in
    // the file than the field holding it.
    for (auto& resolve : ctx.deferred) resolve();
    if (!ctx.errors.empty()) {
        std::string all;
        for (auto& e : ctx.errors) all += (all.empty() ? "" : "\n") + e;
        throw ContentError(all);
    }
    return root;
}

std::unique_ptr<GameObject> TemplateLibrary::BuildNode(const TemplateNode& node, BindContext& ctx,
                                                       std::set<std::string>& stack) {
    std::unique_ptr<GameObject> o;
    if (!node.nested.empty()) {
        if (stack.count(node.nested))
            throw ContentError(ctx.file + ": " + node.jsonPath + ": template '" + node.nested + "' contains itself.");
        const Template* inner = nullptr;
        try {
            // The inner template is loaded on demand, which also checks it. Its error is wrapped
            // with the place of the instance node, so a chain of nested failures reads from the
            // outside in.
            inner = &Load(node.nested);
        } catch (const ContentError& e) {
            throw ContentError(ctx.file + ": " + node.jsonPath + ".template: '" + node.nested +
                               "' cannot be used: " + e.what());
        }
        stack.insert(node.nested);
        o = Build(*inner);
        stack.erase(node.nested);
        // Only what the instance node sets overrides the inner template.
        if (node.name != "GameObject") o->SetName(node.name);
    } else {
        o = std::make_unique<GameObject>(node.name);
    }
    if (node.tag) o->SetTag(*node.tag);
    if (node.layer) o->SetLayer(*node.layer);
    if (node.active) o->SetActive(*node.active);
    if (node.position) o->SetLocalPosition(*node.position);
    if (node.rotation) o->SetLocalRotation(*node.rotation);
    if (node.scale) o->SetLocalScale(*node.scale);
    // Only the topmost node finds this empty. It is set before components are bound, and stays
    // valid as the tree is handed up, because moving the unique_ptr does not move the object.
    if (!ctx.root) ctx.root = o.get();

    for (const auto& entry : node.components) {
        std::unique_ptr<Component> c = registry_.Create(entry.type);
        const auto* info = registry_.Find(entry.type);
        c->SetEnabled(entry.enabled);
        // The object takes ownership; the raw pointer is kept for the field binders, which write
        // into the component once it is attached.
        Component* raw = o->AddComponent(std::move(c));
        for (auto& [fk, fv] : entry.fields.items())
            info->fields.at(fk)(*raw, fv, ctx, entry.jsonPath + ".fields." + fk);
    }
    for (const auto& child : node.children) {
        std::unique_ptr<GameObject> c = BuildNode(child, ctx, stack);
        GameObject* raw = c.get();
        // Off-world trees have no scene yet, so attaching runs no hooks.
        o->children_.push_back(std::move(c));
        // Drops the cached kinds of the subtree, so that SubtreeMayHave counts the components the
        // child brought along.
        o->MarkSubtreeChanged();
        raw->parent_ = o.get();
        // children() returns this view while childCount() and GetChild() read children_, so the
        // two must be brought into step after each change.
        o->RebuildChildView();
    }
    return o;
}

// Gives nullptr, with the reason logged, when the template cannot be loaded or built.
GameObject* TemplateLibrary::Instantiate(const std::string& name, GameObject* parent, std::optional<Vec2> position,
                                         std::optional<float> rotation) {
    const Template* t = TryLoad(name);
    return t ? Instantiate(*t, parent, position, rotation) : nullptr;
}

std::unique_ptr<GameObject> TemplateLibrary::BuildOrLog(const Template& t) {
    try {
        return Build(t);
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

// Position and rotation are world values; left out, the template's own local ones stay. The world
// owns the returned object.
GameObject* TemplateLibrary::Instantiate(const Template& t, GameObject* parent, std::optional<Vec2> position,
                                         std::optional<float> rotation) {
    std::unique_ptr<GameObject> tree = BuildOrLog(t);
    if (!tree) return nullptr;
    // Placed before Adopt, so hooks that run on entering the world already see the final place.
    if (position) tree->SetLocalPosition(parent ? parent->InverseTransformPoint(*position) : *position);
    // Under a parent turned by 30 degrees, a wanted 90 becomes a local 60.
    if (rotation) tree->SetLocalRotation(parent ? *rotation - parent->rotation() : *rotation);
    return world_.Adopt(std::move(tree), parent);
}

GameObject* TemplateLibrary::InstantiateIdle(const Template& t) {
    std::unique_ptr<GameObject> tree = BuildOrLog(t);
    if (!tree) return nullptr;
    // Must come before Adopt, so that the tree enters the world inactive. Only the root's own flag
    // changes; the children keep theirs.
    tree->SetActive(false);
    return world_.Adopt(std::move(tree), nullptr);
}

// Returns false, with the reason logged, when the file is unreadable or an object in it is faulty.
// The scene passed in only lends its name to the temporary templates.
bool TemplateLibrary::LoadScene(Scene& scene, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot be read.", file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    // A failed parse becomes a null value here; the filled reason is what tells it apart.
    json j = ParseJsonLimited(ss.str(), why).value_or(json());
    if (!why.empty()) {
        Log::Error("{}: not valid JSON ({}); expected a JSON object with a list \"objects\".", file.string(), why);
        return false;
    }
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        Log::Error("{}: expected a JSON object with a list \"objects\".", file.string());
        return false;
    }
    // Everything is built and checked before anything enters the world: a bad scene file
    // leaves the scene empty rather than half made.
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        for (size_t i = 0; i < j["objects"].size(); ++i) {
            Template t;
            t.name_ = scene.name();
            t.file_ = file;
            // Not treated as a template root, so a scene object may itself be an instance of a
            // template, and "version" is an unknown key in it.
            t.root_ = ParseNode(j["objects"][i], file.string(), "objects[" + std::to_string(i) + "]", false);
            roots.push_back(Build(t));
        }
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return false;
    }
    // Reached only when every object was built, and enters them in file order.
    for (auto& r : roots) world_.Adopt(std::move(r), nullptr);
    return true;
}

}  // namespace engine
