#pragma once
// Where rigs and controllers come from: files under one animations folder, read once and
// shared by every player and animator that names them.
//
//   <folder>/<rig>.json                   rigs (any sub-folder except controllers/)
//   <folder>/controllers/<name>.json      animator controllers
//
// A file that cannot be used is logged once with every problem in it, and its name then
// finds nothing; the components that asked keep what they show.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimationData.h"

namespace engine {

class AnimationLibrary {
public:
    AnimationLibrary() = default;
    AnimationLibrary(const AnimationLibrary&) = delete;
    AnimationLibrary& operator=(const AnimationLibrary&) = delete;

    // The library of the running engine, made on first use and pointed at
    // <assetsDir>/animations when the engine has an assets folder. A new engine gets a fresh
    // library. Throws NullReferenceError when no engine runs.
    static AnimationLibrary& Current();

    // Indexes the folder (a missing folder has nothing in it) and forgets what was read.
    void SetFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }
    // Adds content from text (tests, tools); replaces an entry of the same name, read or not.
    void AddRigFromText(const std::string& name, const std::string& jsonText, const std::string& file = "<memory>");
    void AddControllerFromText(const std::string& name, const std::string& jsonText,
                               const std::string& file = "<memory>");

    // nullptr (logged once per name) when there is none or it cannot be used.
    std::shared_ptr<const Rig> FindRig(const std::string& name);
    std::shared_ptr<const AnimatorController> FindController(const std::string& name);
    bool HasRig(const std::string& name) const { return rigSources_.count(name) > 0; }
    bool HasController(const std::string& name) const { return controllerSources_.count(name) > 0; }
    std::vector<std::string> RigNames() const;
    std::vector<std::string> ControllerNames() const;

    // Reads every indexed rig and controller; returns every problem found ("file: path:
    // message"), nothing logged. For content checks.
    std::vector<std::string> CheckAll();

private:
    struct Source {
        std::filesystem::path file;  // empty for text
        std::string text;
        std::string label;  // the file name shown in messages
    };
    template <typename T>
    struct Entry {
        bool read = false;
        std::shared_ptr<const T> value;
    };

    template <typename T, typename ReadFn>
    std::shared_ptr<const T> Find(const std::string& name, const char* kind, std::map<std::string, Source>& sources,
                                  std::map<std::string, Entry<T>>& cache, ReadFn read, std::vector<std::string>* out);

    std::filesystem::path folder_;
    std::map<std::string, Source> rigSources_;
    std::map<std::string, Source> controllerSources_;
    std::map<std::string, Entry<Rig>> rigs_;
    std::map<std::string, Entry<AnimatorController>> controllers_;
    std::map<std::string, bool> missingLogged_;
};

}  // namespace engine
