/*
 * Indexes the JSON files of one folder by file stem, keeping controllers apart from rigs, and
 * parses a file only when its name is first asked for. SetFolder and the two Add methods fill the
 * source maps, and the lookups go through Find, which reads, parses and caches. The cache also
 * remembers failures, so a broken file is neither read nor logged again on later lookups. Results
 * are shared pointers to const data, so a rig already handed out outlives a change of folder or a
 * replaced entry.
 */
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Content/JsonLimits.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Engine.h"
#include "engine/Time/Tween.h"

namespace engine {

namespace fs = std::filesystem;

AnimationLibrary& AnimationLibrary::Current() {
    // One library per engine without the engine holding it: the engine's tween runner is
    // Tracked, so its lifetime tells one engine from the next even when a new one is built at
    // the same address (as every test case does).
    static Ref<Tweens> owner;
    static std::unique_ptr<AnimationLibrary> library;
    Engine& engine = Engine::Get();
    // Replacing the library destroys the previous one, so a reference returned by Current() must
    // not be kept from one engine to the next.
    if (!library || owner.Get() != &engine.tweens()) {
        library = std::make_unique<AnimationLibrary>();
        owner = &engine.tweens();
        if (!engine.Config().assetsDir.empty()) library->SetFolder(engine.Config().assetsDir / "animations");
    }
    return *library;
}

void AnimationLibrary::SetFolder(const fs::path& folder) {
    folder_ = folder;
    rigSources_.clear();
    controllerSources_.clear();
    rigs_.clear();
    controllers_.clear();
    missingLogged_.clear();
    std::error_code ec;
    // The error_code overload makes a missing folder a plain early return with empty maps instead
    // of an exception.
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Path order, so which of two same-named files wins does not depend on the file system.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        fs::path relative = fs::relative(file, folder, ec);
        // Only the first part of the relative path decides the kind: "controllers/door.json" is a
        // controller, while "ui/controllers/door.json" is a rig.
        bool controller = !relative.empty() && *relative.begin() == "controllers";
        auto& sources = controller ? controllerSources_ : rigSources_;
        // The stem alone is the key, so "ui/door.json" and "props/door.json" both claim the name
        // "door" and sub-folders do not keep them apart.
        std::string name = file.stem().string();
        if (sources.count(name)) {
            Log::Error("Two {} named '{}': '{}' and '{}'; the first is used.",
                       controller ? "animator controllers" : "rigs", name, sources[name].label, file.string());
            continue;
        }
        // Only the path is stored here; the content is read by Find on first use.
        sources[name] = {file, {}, file.string()};
    }
}

// Dropping the cached entry makes the next lookup parse the new text. Players that already hold
// the earlier rig keep it until they bind again.
void AnimationLibrary::AddRigFromText(const std::string& name, const std::string& jsonText, const std::string& file) {
    rigSources_[name] = {{}, jsonText, file};
    rigs_.erase(name);
    missingLogged_.erase("rig:" + name);
}

void AnimationLibrary::AddControllerFromText(const std::string& name, const std::string& jsonText,
                                             const std::string& file) {
    controllerSources_[name] = {{}, jsonText, file};
    controllers_.erase(name);
    missingLogged_.erase("controller:" + name);
}

// With `out` null, problems go to the log; with `out` set, they are appended there and nothing is
// logged. The result is cached either way.
template <typename T, typename ReadFn>
std::shared_ptr<const T> AnimationLibrary::Find(const std::string& name, const char* kind,
                                                std::map<std::string, Source>& sources,
                                                std::map<std::string, Entry<T>>& cache, ReadFn read,
                                                std::vector<std::string>* out) {
    auto cached = cache.find(name);
    // `read` means the source was tried, not that it worked: a null value with `read` set is a
    // remembered failure and is returned as it is.
    if (cached != cache.end() && cached->second.read) return cached->second.value;
    auto src = sources.find(name);
    if (src == sources.end()) {
        if (out) return nullptr;
        auto& logged = missingLogged_[std::string(kind) + ":" + name];
        // An unknown name is not put in the cache, so this flag is what stops a component that
        // asks every frame from filling the log.
        if (!logged)
            Log::Error("No {} named '{}' (looked in '{}').", kind, name,
                       folder_.empty() ? std::string("<no folder>") : folder_.string());
        logged = true;
        return nullptr;
    }
    std::vector<std::string> errors;
    std::string text = src->second.text;
    // Entries added from text have an empty path and skip the disk; their stored text goes
    // straight to the parser.
    if (!src->second.file.empty()) {
        std::ifstream in(src->second.file, std::ios::binary);
        if (!in) {
            errors.push_back(src->second.label + ": (root): cannot be read");
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
    }
    std::shared_ptr<const T> value;
    if (errors.empty()) {
        std::string why;
        if (auto j = ParseJsonLimited(text, why))
            value = read(name, *j, src->second.label, errors);
        else
            errors.push_back(src->second.label + ": (root): not valid JSON (" + why + ")");
    }
    if (out) {
        out->insert(out->end(), errors.begin(), errors.end());
    } else {
        // Problems are logged even when a value came back; the closing line is added only when
        // there is none.
        for (const auto& e : errors) Log::Error("{}", e);
        if (!value) Log::Error("The {} '{}' cannot be used.", kind, name);
    }
    cache[name] = {true, value};
    return value;
}

std::shared_ptr<const Rig> AnimationLibrary::FindRig(const std::string& name) {
    return Find<Rig>(name, "rig", rigSources_, rigs_, ReadRig, nullptr);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(const std::string& name) {
    return Find<AnimatorController>(name, "animator controller", controllerSources_, controllers_, ReadController,
                                    nullptr);
}

std::vector<std::string> AnimationLibrary::RigNames() const {
    std::vector<std::string> out;
    for (const auto& [name, src] : rigSources_) out.push_back(name);
    return out;
}

std::vector<std::string> AnimationLibrary::ControllerNames() const {
    std::vector<std::string> out;
    for (const auto& [name, src] : controllerSources_) out.push_back(name);
    return out;
}

std::vector<std::string> AnimationLibrary::CheckAll() {
    std::vector<std::string> problems;
    for (const auto& name : RigNames()) {
        // A cached entry would make Find return early without reporting anything, so it is dropped
        // first to force a fresh read.
        rigs_.erase(name);
        Find<Rig>(name, "rig", rigSources_, rigs_, ReadRig, &problems);
    }
    for (const auto& name : ControllerNames()) {
        controllers_.erase(name);
        Find<AnimatorController>(name, "animator controller", controllerSources_, controllers_, ReadController,
                                 &problems);
    }
    return problems;
}

}  // namespace engine
