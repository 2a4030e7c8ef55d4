#pragma once
// Authored animation data: rigs (parts, skins and frame animations, played by
// AnimationPlayer) and state controllers (played by Animator). Both are JSON files under the
// animations folder and are read once into the immutable records below.
//
// A rig, assets/animations/<rig>.json:
//
//   { "version": 1, "fps": 10,
//     "parts": [ { "name": "Body", "sprite": "tank_player_hull_a", "order": 1,
//                  "position": [0, 0], "rotation": 0, "scale": [1, 1], "color": "#ffffff",
//                  "visible": true, "pivot": [0.5, 0.5], "size": [0, 0] } ],
//     "skins": { "desert": { "prefix": "", "suffix": "", "replace": { "player": "desert" },
//                            "sprites": { "tank_player_hull_a": "tank_desert_hull_a" } } },
//     "animations": {
//       "shoot_a": { "fps": 20, "frames": [
//         { "duration": 0.05, "events": ["muzzle"],
//           "parts": { "Body": { "position": [0, -0.05] }, "Flash": { "sprite": "muzzle_flash" } } } ] } } }
//
// A part is a child object of the player (created with a SpriteRenderer when the template
// has none). Every frame is laid over the rest pose: a part or a value a frame does not name
// shows its rest value, so frames never depend on the frames before them. A frame lasts
// "duration" seconds, or 1 / fps of its animation (or of the rig, default 10). "sprite": ""
// shows nothing. Events fire when playback enters their frame.
//
// A skin renames sprites: an exact entry in "sprites" wins; otherwise every "replace" pair
// is applied (in key order), then "prefix" and "suffix" are added. The skin "" (or
// "default" when the rig has none of that name) leaves names as authored.
//
// A controller, assets/animations/controllers/<name>.json:
//
//   { "version": 1, "entry": "Closed",
//     "triggers": ["OpenDoor", "CloseDoor"], "bools": { "IsOpen": false },
//     "clips": { "opening": { "duration": 0.5, "loop": false,
//                  "tracks": [ { "target": "Left", "property": "position",
//                                "keys": [ { "time": 0, "value": [0, 0] },
//                                          { "time": 0.5, "value": [-4, 0], "ease": "OutQuad" } ] } ],
//                  "events": [ { "time": 0.25, "name": "Halfway" } ] } },
//     "states": { "Closed": {}, "Opening": { "clip": "opening", "speed": 1, "onEnd": "HideComplete" },
//                 "Walk": { "animation": "run_a", "loop": true } },
//     "transitions": [ { "from": "Closed", "to": "Opening", "trigger": "OpenDoor" },
//                      { "from": "Opening", "to": "Open", "atEnd": true },
//                      { "from": "*", "to": "Closed", "bools": { "IsOpen": false } } ] }
//
// A state plays a tween clip (named, or written in place as "clip": {...}), or an animation
// of the AnimationPlayer on the animator's object (or below it), or nothing (it then never
// ends). Track values: "position" is an offset from the target's rest local position,
// "scale" multiplies its rest scale (a number is uniform), "rotation" adds degrees, "alpha"
// is the opacity (0..1) laid over the authored one. A key's "ease" shapes the way from the
// key before it (default Linear); before the first key and after the last the value holds.
// A clip lasts "duration" seconds (default: its last key or event).
//
// Both kinds of file may carry a "note" text at the top for the people who edit them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "engine/Time/Tween.h"

namespace engine {

// ---------------------------------------------------------------- rigs

// A part's look; the flags say which values a frame sets.
struct PartPose {
    enum : uint8_t { kSprite = 1, kPosition = 2, kRotation = 4, kScale = 8, kColor = 16, kVisible = 32 };
    uint8_t has = 0;
    int sprite = -1;  // index into Rig::spriteNames
    Vec2 position;
    float rotation = 0.f;
    Vec2 scale = Vec2::One();
    Color color = Color::White();
    bool visible = true;
};

struct RigPart {
    std::string name;  // a child path below the player's object
    PartPose rest;     // what the rig sets at rest; values it leaves out come from the object
    int order = 0;     // added to the player's sorting order when the part is created
    std::optional<Vec2> pivot;
    std::optional<Vec2> size;
};

struct RigSkin {
    std::string name;
    std::map<std::string, std::string> sprites;
    std::vector<std::pair<std::string, std::string>> replace;
    std::string prefix;
    std::string suffix;

    std::string Apply(const std::string& sprite) const;
};

struct RigFrame {
    double start = 0.0;
    double end = 0.0;
    std::vector<PartPose> parts;  // one per rig part
    std::vector<std::string> events;
};

struct RigAnimation {
    std::string name;
    std::vector<RigFrame> frames;
    double duration = 0.0;
};

struct Rig {
    std::string name;
    std::string file;
    std::vector<RigPart> parts;
    std::vector<RigSkin> skins;
    std::vector<RigAnimation> animations;
    std::vector<std::string> spriteNames;  // every sprite name the rig uses, as authored

    const RigAnimation* FindAnimation(const std::string& name) const;
    // nullptr for "" (no skin); "default" is no skin unless the rig has one of that name.
    const RigSkin* FindSkin(const std::string& name, bool* known = nullptr) const;
    int FindPart(const std::string& name) const;
};

// ---------------------------------------------------------------- controllers

enum class ClipProperty : uint8_t { Position, Scale, Rotation, Alpha };

struct ClipKey {
    float time = 0.f;
    Vec2 value;  // rotation and alpha use x
    EaseType ease = EaseType::Linear;
};

struct ClipTrack {
    std::string target;  // child path; "" is the animator's own object
    ClipProperty property = ClipProperty::Position;
    std::vector<ClipKey> keys;

    Vec2 Sample(float time) const;
};

struct ClipEvent {
    float time = 0.f;
    std::string name;
};

struct TweenClip {
    std::string name;
    float duration = 0.f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

struct AnimatorParameter {
    enum class Kind : uint8_t { Trigger, Bool };
    std::string name;
    Kind kind = Kind::Trigger;
    bool defaultValue = false;
};

struct AnimatorState {
    std::string name;
    int clip = -1;          // index into clips, or -1
    std::string animation;  // an AnimationPlayer animation instead of a clip
    bool loop = false;
    float speed = 1.f;
    std::string onEnd;  // event sent each time the clip reaches its end
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    int trigger = -1;  // parameter index
    std::vector<std::pair<int, bool>> bools;
    bool atEnd = false;
    // A transition from any state does not re-enter the state it leads to, unless this is set.
    bool self = false;
};

struct AnimatorController {
    std::string name;
    std::string file;
    int entry = 0;
    std::vector<AnimatorParameter> parameters;
    std::vector<TweenClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
};

// ---------------------------------------------------------------- reading

// The easing of a name as written in data ("OutQuad"); nullopt for an unknown one.
std::optional<EaseType> EaseFromName(const std::string& name);

// Read a whole file's JSON; every problem is added to `errors` as "file: path: message" and
// the result is then nullptr.
std::shared_ptr<const Rig> ReadRig(const std::string& name, const nlohmann::json& j, const std::string& file,
                                   std::vector<std::string>& errors);
std::shared_ptr<const AnimatorController> ReadController(const std::string& name, const nlohmann::json& j,
                                                         const std::string& file, std::vector<std::string>& errors);

}  // namespace engine
