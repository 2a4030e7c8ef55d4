/*
 * Turns JSON content into rigs and animator controllers, and answers the look-ups made on them
 * afterwards. ReadRig and ReadController each wrap the caller's error list in a Reader, check the
 * version, then read section by section, noting every problem instead of stopping at the first.
 * Names are resolved to indices while reading, so sections that are referred to are read before
 * those that refer to them. A result is handed out only if that read added no message; otherwise
 * the caller gets null and the list says why.
 */
#include "engine/Animation/AnimationData.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

using nlohmann::json;

// ---------------------------------------------------------------- look-ups

std::string RigSkin::Apply(const std::string& sprite) const {
    // An empty name means no picture and must stay empty: adding the prefix and suffix would turn
    // it into the name of a sprite.
    if (sprite.empty()) return sprite;
    // A whole-name entry wins outright, and its result is final: neither the replacements nor the
    // prefix and suffix are applied to it.
    auto exact = sprites.find(sprite);
    if (exact != sprites.end()) return exact->second;
    std::string out = sprite;
    // Pairs run in list order, each on the result of the one before. With "red" to "blue" and
    // prefix "big_", "tank_red" becomes "tank_blue" and leaves as "big_tank_blue".
    for (const auto& [from, to] : replace) {
        if (from.empty()) continue;
        // The search resumes behind the inserted text, so a replacement that contains its own
        // pattern ends: "a" to "aa" turns "bab" into "baab" and stops.
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    }
    return prefix + out + suffix;
}

const RigAnimation* Rig::FindAnimation(const std::string& animationName) const {
    // The first match wins. The pointer leads into the rig's own list, so it is good only while
    // the rig lives and that list is unchanged.
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const RigSkin* Rig::FindSkin(const std::string& skinName, bool* known) const {
    for (const auto& s : skins)
        if (s.name == skinName) {
            // Null alone is ambiguous, so `known` tells the cases apart: an empty name or
            // "default" gives null with true (no skin to apply), a name the rig lacks gives null
            // with false. A skin that is really called "default" is found here first.
            if (known) *known = true;
            return &s;
        }
    if (known) *known = skinName.empty() || skinName == "default";
    return nullptr;
}

int Rig::FindPart(const std::string& partName) const {
    // The index is also the position of the part's pose in each frame's `parts`, which is why
    // callers want a number and not a pointer. -1 means no such part.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    // Triggers and bools sit in one list, so an index alone does not say which kind was found;
    // callers that care must check `kind`.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

Vec2 ClipTrack::Sample(float time) const {
    // Times outside the keys hold the nearest end value, and a track without keys gives a zero
    // vector. The clamps also guarantee that the scan below has a key on both sides of `time`.
    // Keys must be in time order, which ReadClip enforces.
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys are few (a handful per track): a straight scan is the cheap way.
    size_t i = 1;
    while (i < keys.size() && keys[i].time <= time) ++i;
    // The scan passes keys at exactly `time`, so of two middle keys sharing a time the later one
    // becomes `a`. That makes such a pair a jump: with keys at 0, 1, 1 and 2, time 1 gives the
    // third key's value.
    const ClipKey& a = keys[i - 1];
    const ClipKey& b = keys[i];
    float span = b.time - a.time;
    // Position between the two keys from 0 to 1: keys at 1 and 3 with time 1.5 give 0.5 / 2 =
    // 0.25. The test keeps a zero span from dividing.
    float t = span > 0.f ? (time - a.time) / span : 1.f;
    // The easing belongs to the key being arrived at, so the ease written on a track's first key
    // has no effect.
    return Vec2::Lerp(a.value, b.value, Ease(b.ease, t));
}

// Matches the exact spelling, case included. An unknown name gives nullopt, so that the caller can
// report it with the place where it was written.
std::optional<EaseType> EaseFromName(const std::string& name) {
    static const std::pair<const char*, EaseType> kNames[] = {
        {"Linear", EaseType::Linear},           {"InSine", EaseType::InSine},
        {"OutSine", EaseType::OutSine},         {"InOutSine", EaseType::InOutSine},
        {"InQuad", EaseType::InQuad},           {"OutQuad", EaseType::OutQuad},
        {"InOutQuad", EaseType::InOutQuad},     {"InCubic", EaseType::InCubic},
        {"OutCubic", EaseType::OutCubic},       {"InOutCubic", EaseType::InOutCubic},
        {"InQuart", EaseType::InQuart},         {"OutQuart", EaseType::OutQuart},
        {"InOutQuart", EaseType::InOutQuart},   {"InExpo", EaseType::InExpo},
        {"OutExpo", EaseType::OutExpo},         {"InOutExpo", EaseType::InOutExpo},
        {"InBack", EaseType::InBack},           {"OutBack", EaseType::OutBack},
        {"InOutBack", EaseType::InOutBack},     {"InElastic", EaseType::InElastic},
        {"OutElastic", EaseType::OutElastic},   {"InOutElastic", EaseType::InOutElastic},
        {"InBounce", EaseType::InBounce},       {"OutBounce", EaseType::OutBounce},
        {"InOutBounce", EaseType::InOutBounce},
    };
    for (const auto& [n, e] : kNames)
        if (name == n) return e;
    return std::nullopt;
}

// ---------------------------------------------------------------- reading helpers

namespace {

// Collects messages in the same shape the engine's other content readers use.
struct Reader {
    std::string file;
    // Borrowed from the caller, not copied: the list must outlive the Reader.
    std::vector<std::string>& errors;
    // The list may already hold messages from other reads. Remembering its length at the start
    // lets Ok judge this read alone.
    size_t startErrors;

    Reader(std::string f, std::vector<std::string>& e) : file(std::move(f)), errors(e), startErrors(e.size()) {}

    // Only records the problem; the caller carries on with whatever value it has. That is why
    // later steps must cope with values already reported as bad.
    void Fail(const std::string& path, const std::string& message) {
        errors.push_back(file + ": " + (path.empty() ? "(root)" : path) + ": " + message);
    }
    bool Ok() const { return errors.size() == startErrors; }

    // Builds the dotted place shown in messages: "skins.red" and "prefix" give "skins.red.prefix",
    // while an empty path gives the key alone.
    static std::string At(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Fails on an unexpected key: a misspelt field would otherwise be ignored without a word.
    void OnlyKeys(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
        // Silent here because Get reports a value that is not an object; saying it in both places
        // would only repeat the message.
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed)
                if (it.key() == a) ok = true;
            if (!ok) Fail(At(path, it.key()), "unknown field");
        }
    }

    // Returns a pointer into `j`, so it must not outlive the document. A missing key gives null
    // and is reported only when required. A key holding JSON null counts as present and then fails
    // the caller's type check.
    const json* Get(const json& j, const std::string& path, const char* key, bool required) {
        if (!j.is_object()) {
            Fail(path, "expected an object");
            return nullptr;
        }
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(At(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // The pattern of all the typed readers: true only when a value of the right type was stored.
    // On false `out` keeps what it held, so callers preset their default and join range checks
    // with &&, which then run only on values really given.
    bool Number(const json& j, const std::string& path, const char* key, float& out, bool required = false) {
        const json* v = Get(j, path, key, required);
        if (!v) return false;
        if (!v->is_number()) {
            Fail(At(path, key), "expected a number");
            return false;
        }
        out = v->get<float>();
        return true;
    }
    bool Boolean(const json& j, const std::string& path, const char* key, bool& out) {
        const json* v = Get(j, path, key, false);
        if (!v) return false;
        if (!v->is_boolean()) {
            Fail(At(path, key), "expected true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }
    bool Text(const json& j, const std::string& path, const char* key, std::string& out, bool required = false) {
        const json* v = Get(j, path, key, required);
        if (!v) return false;
        if (!v->is_string()) {
            Fail(At(path, key), "expected a text");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }
    bool Integer(const json& j, const std::string& path, const char* key, int& out) {
        const json* v = Get(j, path, key, false);
        if (!v) return false;
        // Goes by how the number is written: 2 passes, 2.0 is held as a floating-point value and
        // is refused.
        if (!v->is_number_integer()) {
            Fail(At(path, key), "expected a whole number");
            return false;
        }
        out = v->get<int>();
        return true;
    }
    bool Vector(const json& v, const std::string& path, Vec2& out, bool numberIsUniform = false) {
        // With `numberIsUniform` a single number fills both axes, so 2 reads as [2, 2]. It is off
        // unless asked for, since one number would be ambiguous for a position.
        if (numberIsUniform && v.is_number()) {
            float s = v.get<float>();
            out = {s, s};
            return true;
        }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(path, numberIsUniform ? "expected [x, y] or a number" : "expected [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    // Looks the key up first and is silent when it is absent. It never accepts a single number;
    // scale therefore goes through Get and the overload above.
    bool Vector(const json& j, const std::string& path, const char* key, Vec2& out) {
        const json* v = Get(j, path, key, false);
        return v && Vector(*v, At(path, key), out);
    }
    bool Colour(const json& j, const std::string& path, const char* key, Color& out) {
        const json* v = Get(j, path, key, false);
        if (!v) return false;
        // The template reader already knows every way a colour may be written.
        BindContext ctx;
        ctx.file = file;
        bool ok = FieldTraits<Color>::Read(*v, out, ctx, At(path, key));
        // The colour reader writes to its own context. Without moving its messages over, Ok would
        // not see them and a bad colour would pass.
        for (auto& e : ctx.errors) errors.push_back(std::move(e));
        return ok;
    }
    void Version(const json& j) {
        if (!j.is_object()) {
            Fail("", "expected an object");
            return;
        }
        int version = 0;
        // Absence is tested separately because Integer treats the key as optional and would say
        // nothing. A version of the wrong type is reported by Integer, and the && then keeps the
        // second message away.
        if (!j.contains("version"))
            Fail("version", "missing");
        else if (Integer(j, "", "version", version) && version != 1)
            Fail("version", "only version 1 is known");
    }
};

// Gives each distinct name one index: "a", "b", "a" yield 0, 1, 0. Names are only ever appended,
// so indices handed out earlier stay right. The linear search is paid while loading.
int Intern(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

// The values of a part pose; shared by the rest pose and the frames.
void ReadPose(Reader& r, const json& j, const std::string& path, PartPose& pose, std::vector<std::string>& names) {
    // The bits in `has` record which values the content gave, so one that is absent can be told
    // from one written with the default value. A value of the wrong type is reported and leaves
    // its bit unset.
    std::string sprite;
    if (r.Text(j, path, "sprite", sprite)) {
        // An empty text is stored like any other name. Writing "" therefore differs from leaving
        // the sprite out, which sets no bit.
        pose.sprite = Intern(names, sprite);
        pose.has |= PartPose::kSprite;
    }
    if (r.Vector(j, path, "position", pose.position)) pose.has |= PartPose::kPosition;
    if (r.Number(j, path, "rotation", pose.rotation)) pose.has |= PartPose::kRotation;
    if (const json* s = r.Get(j, path, "scale", false))
        if (r.Vector(*s, Reader::At(path, "scale"), pose.scale, true)) pose.has |= PartPose::kScale;
    if (r.Colour(j, path, "color", pose.color)) pose.has |= PartPose::kColor;
    if (r.Boolean(j, path, "visible", pose.visible)) pose.has |= PartPose::kVisible;
}

// An absent list reads as empty. A bad entry is reported with its index and skipped while the
// others are kept, so the result can be shorter than the JSON list.
std::vector<std::string> TextList(Reader& r, const json& j, const std::string& path, const char* key) {
    std::vector<std::string> out;
    const json* v = r.Get(j, path, key, false);
    if (!v) return out;
    std::string at = Reader::At(path, key);
    if (!v->is_array()) {
        r.Fail(at, "expected a list of texts");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty())
            r.Fail(at + "[" + std::to_string(i) + "]", "expected a name");
        else
            out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- rigs

std::shared_ptr<const Rig> ReadRig(const std::string& name, const json& j, const std::string& file,
                                   std::vector<std::string>& errors) {
    Reader r(file, errors);
    r.Version(j);
    // A root that is not an object or a version other than 1 ends the read here, as checking
    // fields against the wrong format would only bury the real message.
    if (!r.Ok()) return nullptr;
    r.OnlyKeys(j, "", {"version", "note", "fps", "parts", "skins", "animations"});
    auto rig = std::make_shared<Rig>();
    rig->name = name;
    rig->file = file;
    // Without an "fps" each frame lasts 0.1 s. Every animation can override the rig's value with
    // its own.
    float rigFps = 10.f;
    if (r.Number(j, "", "fps", rigFps) && !(rigFps > 0.f)) r.Fail("fps", "must be above 0");

    // Parts must be read before animations: frames name parts, and each frame's pose list is sized
    // from the finished part list.
    const json* parts = r.Get(j, "", "parts", true);
    if (parts && !parts->is_array()) r.Fail("parts", "expected a list");
    if (parts && parts->is_array()) {
        std::set<std::string> seen;
        for (size_t i = 0; i < parts->size(); ++i) {
            std::string path = "parts[" + std::to_string(i) + "]";
            const json& p = (*parts)[i];
            r.OnlyKeys(
                p, path,
                {"name", "sprite", "order", "position", "rotation", "scale", "color", "visible", "pivot", "size"});
            RigPart part;
            if (r.Text(p, path, "name", part.name, true) && part.name.empty())
                r.Fail(path + ".name", "must not be empty");
            // Names must be unique since FindPart returns the first match, leaving a second part
            // of that name out of every frame's reach. Empty names stay out of the set, so they
            // are not reported as duplicates too.
            if (!part.name.empty() && !seen.insert(part.name).second)
                r.Fail(path + ".name", "'" + part.name + "' twice");
            // Rest poses and frames intern into the same `spriteNames`, so their sprite indices
            // can be compared and looked up in one table.
            ReadPose(r, p, path, part.rest, rig->spriteNames);
            r.Integer(p, path, "order", part.order);
            // Shared scratch for both fields: Vector writes it only on success, and each field is
            // assigned only then, so a leftover pivot never ends up as the size.
            Vec2 v;
            if (r.Vector(p, path, "pivot", v)) part.pivot = v;
            if (r.Vector(p, path, "size", v)) part.size = v;
            // A part with errors is added all the same. Frames that name it then still find it and
            // cause no follow-up messages; the rig is refused at the end anyway.
            rig->parts.push_back(std::move(part));
        }
    }

    if (const json* skins = r.Get(j, "", "skins", false)) {
        if (!skins->is_object())
            r.Fail("skins", "expected an object of skins by name");
        else
            for (auto it = skins->begin(); it != skins->end(); ++it) {
                std::string path = "skins." + it.key();
                const json& s = it.value();
                RigSkin skin;
                skin.name = it.key();
                if (skin.name.empty()) r.Fail(path, "a skin needs a name");
                if (!s.is_object()) {
                    r.Fail(path, "expected an object");
                    continue;
                }
                r.OnlyKeys(s, path, {"prefix", "suffix", "replace", "sprites"});
                r.Text(s, path, "prefix", skin.prefix);
                r.Text(s, path, "suffix", skin.suffix);
                // Both maps have the same shape, text to text, and share the checks; only the
                // place where an entry is stored differs.
                for (const char* key : {"replace", "sprites"}) {
                    const json* m = r.Get(s, path, key, false);
                    if (!m) continue;
                    if (!m->is_object()) {
                        r.Fail(Reader::At(path, key), "expected an object of texts");
                        continue;
                    }
                    // The JSON library's default object is ordered by key, not by place in the
                    // file. Replacements therefore run alphabetically: "b" to "c" is applied
                    // before "c" to "d", and a "b" ends up as "d".
                    for (auto e = m->begin(); e != m->end(); ++e) {
                        if (!e.value().is_string()) {
                            r.Fail(Reader::At(path, key) + "." + e.key(), "expected a text");
                            continue;
                        }
                        // Turned into a string so that the text is compared and not the two
                        // pointers.
                        if (std::string(key) == "sprites")
                            skin.sprites[e.key()] = e.value().get<std::string>();
                        else if (e.key().empty())
                            r.Fail(Reader::At(path, key), "cannot replace an empty text");
                        else
                            skin.replace.emplace_back(e.key(), e.value().get<std::string>());
                    }
                }
                rig->skins.push_back(std::move(skin));
            }
    }

    const json* anims = r.Get(j, "", "animations", true);
    if (anims && !anims->is_object()) r.Fail("animations", "expected an object of animations by name");
    if (anims && anims->is_object()) {
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            std::string path = "animations." + it.key();
            const json& a = it.value();
            RigAnimation anim;
            anim.name = it.key();
            if (anim.name.empty()) r.Fail(path, "an animation needs a name");
            if (!a.is_object()) {
                r.Fail(path, "expected an object");
                continue;
            }
            r.OnlyKeys(a, path, {"fps", "frames"});
            float fps = rigFps;
            if (r.Number(a, path, "fps", fps) && !(fps > 0.f)) r.Fail(path + ".fps", "must be above 0");
            // Seconds per frame: 20 fps gives 0.05. A rate of 0 or below has been reported by now,
            // and the fallback only keeps the division valid for the rest of the read.
            double frameDefault = fps > 0.f ? 1.0 / fps : 0.1;
            const json* frames = r.Get(a, path, "frames", true);
            if (frames && (!frames->is_array() || frames->empty())) {
                r.Fail(path + ".frames", "expected a list of at least one frame");
                // Clearing the pointer makes the loop below run zero times, so an empty or
                // malformed list gives one message only.
                frames = nullptr;
            }
            // Summed in double, so that rounding does not build up over a long animation as it
            // would in float.
            double t = 0.0;
            for (size_t i = 0; frames && i < frames->size(); ++i) {
                std::string fpath = path + ".frames[" + std::to_string(i) + "]";
                const json& f = (*frames)[i];
                r.OnlyKeys(f, fpath, {"duration", "parts", "events"});
                RigFrame frame;
                // One pose per rig part, in the same order, including parts this frame does not
                // mention. Code can thus use a part's index without a bounds question.
                frame.parts.resize(rig->parts.size());
                float duration = static_cast<float>(frameDefault);
                if (r.Number(f, fpath, "duration", duration) && !(duration > 0.f))
                    r.Fail(fpath + ".duration", "must be above 0");
                // Frames lie end to end, each starting where the last one ended. At 10 fps with a
                // second frame of 0.25 s they span about 0 to 0.1 and 0.1 to 0.35. A duration that
                // is not positive is replaced, so time keeps moving forward.
                frame.start = t;
                t += duration > 0.f ? static_cast<double>(duration) : frameDefault;
                frame.end = t;
                frame.events = TextList(r, f, fpath, "events");
                if (const json* ps = r.Get(f, fpath, "parts", false)) {
                    if (!ps->is_object())
                        r.Fail(fpath + ".parts", "expected an object of parts by name");
                    else
                        for (auto p = ps->begin(); p != ps->end(); ++p) {
                            std::string ppath = fpath + ".parts." + p.key();
                            int index = rig->FindPart(p.key());
                            // A misspelt part is an error, since its pose would have no slot to go
                            // to.
                            if (index < 0) {
                                r.Fail(ppath, "no part of that name in this rig");
                                continue;
                            }
                            r.OnlyKeys(p.value(), ppath,
                                       {"sprite", "position", "rotation", "scale", "color", "visible"});
                            ReadPose(r, p.value(), ppath, frame.parts[static_cast<size_t>(index)], rig->spriteNames);
                        }
                }
                anim.frames.push_back(std::move(frame));
            }
            // The end of the last frame, so the length always agrees with the frames' own times.
            anim.duration = t;
            rig->animations.push_back(std::move(anim));
        }
    }
    // All or nothing: a rig with any message against it is dropped, so users of a returned rig
    // need not repeat these checks.
    if (!r.Ok()) return nullptr;
    return rig;
}

// ---------------------------------------------------------------- controllers

namespace {

// The result says only whether there was an object to read. Errors inside the clip still return
// true and count through the Reader, so true does not mean that the clip is valid.
bool ReadClip(Reader& r, const json& c, const std::string& path, TweenClip& clip) {
    if (!c.is_object()) {
        r.Fail(path, "expected an object");
        return false;
    }
    r.OnlyKeys(c, path, {"duration", "loop", "tracks", "events"});
    // The latest time of any key or event; it becomes the clip's length when none is written and
    // the lower limit when one is.
    float last = 0.f;
    if (const json* tracks = r.Get(c, path, "tracks", false)) {
        if (!tracks->is_array())
            r.Fail(path + ".tracks", "expected a list");
        else
            for (size_t i = 0; i < tracks->size(); ++i) {
                std::string tpath = path + ".tracks[" + std::to_string(i) + "]";
                const json& t = (*tracks)[i];
                r.OnlyKeys(t, tpath, {"target", "property", "keys"});
                ClipTrack track;
                r.Text(t, tpath, "target", track.target);
                std::string property;
                // Must come before the keys, because the property decides what shape their values
                // have. After an unknown name the track keeps its default property, and the values
                // are read as that.
                if (r.Text(t, tpath, "property", property, true)) {
                    if (property == "position")
                        track.property = ClipProperty::Position;
                    else if (property == "scale")
                        track.property = ClipProperty::Scale;
                    else if (property == "rotation")
                        track.property = ClipProperty::Rotation;
                    else if (property == "alpha")
                        track.property = ClipProperty::Alpha;
                    else
                        r.Fail(tpath + ".property", "expected position, scale, rotation or alpha");
                }
                const json* keys = r.Get(t, tpath, "keys", true);
                if (keys && (!keys->is_array() || keys->empty()))
                    r.Fail(tpath + ".keys", "expected a list of at least one key");
                else if (keys)
                    for (size_t k = 0; k < keys->size(); ++k) {
                        std::string kpath = tpath + ".keys[" + std::to_string(k) + "]";
                        const json& kj = (*keys)[k];
                        r.OnlyKeys(kj, kpath, {"time", "value", "ease"});
                        ClipKey key;
                        if (r.Number(kj, kpath, "time", key.time, true) && key.time < 0.f)
                            r.Fail(kpath + ".time", "must not be negative");
                        // ClipTrack::Sample relies on this order. Equal times are allowed and make
                        // the value jump.
                        if (!track.keys.empty() && key.time < track.keys.back().time)
                            r.Fail(kpath + ".time", "keys must be in time order");
                        if (const json* v = r.Get(kj, kpath, "value", true)) {
                            if (track.property == ClipProperty::Position) {
                                r.Vector(*v, kpath + ".value", key.value);
                            } else if (track.property == ClipProperty::Scale) {
                                r.Vector(*v, kpath + ".value", key.value, true);
                            } else if (!v->is_number()) {
                                r.Fail(kpath + ".value", "expected a number");
                            } else {
                                // Rotation and alpha are single numbers carried in x with y at 0,
                                // so one key type serves all the properties.
                                key.value = {v->get<float>(), 0.f};
                            }
                        }
                        std::string ease;
                        if (r.Text(kj, kpath, "ease", ease)) {
                            if (auto e = EaseFromName(ease))
                                key.ease = *e;
                            else
                                r.Fail(kpath + ".ease", "unknown ease '" + ease + "'");
                        }
                        last = std::max(last, key.time);
                        track.keys.push_back(key);
                    }
                clip.tracks.push_back(std::move(track));
            }
    }
    if (const json* events = r.Get(c, path, "events", false)) {
        if (!events->is_array())
            r.Fail(path + ".events", "expected a list");
        else
            for (size_t i = 0; i < events->size(); ++i) {
                std::string epath = path + ".events[" + std::to_string(i) + "]";
                r.OnlyKeys((*events)[i], epath, {"time", "name"});
                ClipEvent e;
                if (r.Number((*events)[i], epath, "time", e.time, true) && e.time < 0.f)
                    r.Fail(epath + ".time", "must not be negative");
                if (r.Text((*events)[i], epath, "name", e.name, true) && e.name.empty())
                    r.Fail(epath + ".name", "must not be empty");
                last = std::max(last, e.time);
                clip.events.push_back(std::move(e));
            }
        // Unlike keys, events may be written in any order. The stable sort keeps those at the same
        // time in the order of the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Set before the optional read, which leaves it alone when the field is absent. Keys up to 0.5
    // and an event at 0.8 give 0.8; a written duration of 0.6 is refused, as the event would lie
    // beyond the end, while 1.0 adds a pause.
    clip.duration = last;
    if (r.Number(c, path, "duration", clip.duration)) {
        if (clip.duration < 0.f)
            r.Fail(path + ".duration", "must not be negative");
        else if (clip.duration < last)
            r.Fail(path + ".duration", "is shorter than the clip's keys or events");
    }
    r.Boolean(c, path, "loop", clip.loop);
    // A clip whose only key is at time 0 has length 0 unless told otherwise, and a loop of no
    // length has no time to go round in.
    if (clip.loop && !(clip.duration > 0.f)) r.Fail(path + ".loop", "a looping clip needs a duration above 0");
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> ReadController(const std::string& name, const json& j,
                                                         const std::string& file, std::vector<std::string>& errors) {
    // The order below matters: parameters and clips come first, then the states that name clips,
    // then the entry and transitions that name states and parameters. Each name becomes an index
    // at once, so its target must already be in place.
    Reader r(file, errors);
    r.Version(j);
    if (!r.Ok()) return nullptr;
    r.OnlyKeys(j, "", {"version", "note", "entry", "triggers", "bools", "clips", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->file = file;

    for (const auto& t : TextList(r, j, "", "triggers")) {
        // Triggers and bools share one name space, because FindParameter searches both and returns
        // the first match.
        if (c->FindParameter(t) >= 0) r.Fail("triggers", "parameter '" + t + "' twice");
        c->parameters.push_back({t, AnimatorParameter::Kind::Trigger, false});
    }
    if (const json* bools = r.Get(j, "", "bools", false)) {
        if (!bools->is_object())
            r.Fail("bools", "expected an object of default values by name");
        else
            for (auto it = bools->begin(); it != bools->end(); ++it) {
                if (!it.value().is_boolean()) r.Fail("bools." + it.key(), "expected true or false");
                if (it.key().empty()) r.Fail("bools", "a parameter needs a name");
                if (c->FindParameter(it.key()) >= 0) r.Fail("bools." + it.key(), "parameter '" + it.key() + "' twice");
                // The type is tested again because get<bool> throws on another type; a bad default
                // has already been reported and is taken as false.
                c->parameters.push_back(
                    {it.key(), AnimatorParameter::Kind::Bool, it.value().is_boolean() && it.value().get<bool>()});
            }
    }

    std::map<std::string, int> clipIndex;
    if (const json* clips = r.Get(j, "", "clips", false)) {
        if (!clips->is_object())
            r.Fail("clips", "expected an object of clips by name");
        else
            for (auto it = clips->begin(); it != clips->end(); ++it) {
                TweenClip clip;
                clip.name = it.key();
                // The result is not needed here. Even a broken clip gets its index, so states that
                // name it do not add a misleading "no clip named" message.
                ReadClip(r, it.value(), "clips." + it.key(), clip);
                clipIndex[clip.name] = static_cast<int>(c->clips.size());
                c->clips.push_back(std::move(clip));
            }
    }

    const json* states = r.Get(j, "", "states", true);
    if (states && (!states->is_object() || states->empty())) {
        r.Fail("states", "expected an object of at least one state by name");
        // Null skips the state loop and also silences the entry check further down, whose message
        // would only repeat this problem.
        states = nullptr;
    }
    if (states)
        for (auto it = states->begin(); it != states->end(); ++it) {
            std::string path = "states." + it.key();
            const json& s = it.value();
            AnimatorState state;
            state.name = it.key();
            // "*" is kept for transitions, where it stands in "from" in place of a state's name.
            if (state.name.empty() || state.name == "*") r.Fail(path, "a state needs a name other than '*'");
            if (!s.is_object()) {
                r.Fail(path, "expected an object");
                // Kept in spite of the error, so that the entry and the transitions that name this
                // state still resolve.
                c->states.push_back(std::move(state));
                continue;
            }
            r.OnlyKeys(s, path, {"clip", "animation", "loop", "speed", "onEnd"});
            if (const json* clip = r.Get(s, path, "clip", false)) {
                // A text refers to a shared clip from "clips"; anything else is read as a clip
                // written in place.
                if (clip->is_string()) {
                    auto found = clipIndex.find(clip->get<std::string>());
                    if (found == clipIndex.end())
                        r.Fail(path + ".clip", "no clip named '" + clip->get<std::string>() + "'");
                    else
                        state.clip = found->second;
                } else {
                    // An inline clip joins the same list under the state's name but is not entered
                    // in `clipIndex`, so no other state can refer to it by name.
                    TweenClip inlineClip;
                    inlineClip.name = state.name;
                    if (ReadClip(r, *clip, path + ".clip", inlineClip)) {
                        state.clip = static_cast<int>(c->clips.size());
                        c->clips.push_back(std::move(inlineClip));
                    }
                }
            }
            if (r.Text(s, path, "animation", state.animation)) {
                if (state.animation.empty()) r.Fail(path + ".animation", "must not be empty");
                if (s.contains("clip")) r.Fail(path, "a state plays a clip or an animation, not both");
            }
            // The clip's own flag is the default and the state's "loop" overrides it either way. A
            // state without a clip starts from false.
            state.loop = state.clip >= 0 && c->clips[static_cast<size_t>(state.clip)].loop;
            // Needed besides the check in ReadClip: a clip of length 0 that does not loop is valid
            // by itself, and only the state's flag makes it a loop.
            if (r.Boolean(s, path, "loop", state.loop) && state.loop && state.clip >= 0 &&
                !(c->clips[static_cast<size_t>(state.clip)].duration > 0.f))
                r.Fail(path + ".loop", "a looping clip needs a duration above 0");
            // 0 is allowed; only negative speeds are refused.
            if (r.Number(s, path, "speed", state.speed) && state.speed < 0.f)
                r.Fail(path + ".speed", "must not be negative");
            r.Text(s, path, "onEnd", state.onEnd);
            c->states.push_back(std::move(state));
        }

    std::string entry;
    if (r.Text(j, "", "entry", entry, true)) {
        c->entry = c->FindState(entry);
        if (c->entry < 0 && states) r.Fail("entry", "no state named '" + entry + "'");
        // Turns the -1 of a failed search into 0, so that the index is never negative.
        c->entry = std::max(c->entry, 0);
    }

    if (const json* transitions = r.Get(j, "", "transitions", false)) {
        if (!transitions->is_array())
            r.Fail("transitions", "expected a list");
        else
            for (size_t i = 0; i < transitions->size(); ++i) {
                std::string path = "transitions[" + std::to_string(i) + "]";
                const json& t = (*transitions)[i];
                r.OnlyKeys(t, path, {"from", "to", "trigger", "bools", "atEnd", "self"});
                AnimatorTransition tr;
                std::string from, to;
                // For "*" the look-up is skipped and `from` keeps its default, which is how a
                // transition without one fixed source state is stored.
                if (r.Text(t, path, "from", from, true) && from != "*") {
                    tr.from = c->FindState(from);
                    if (tr.from < 0) r.Fail(path + ".from", "no state named '" + from + "'");
                }
                if (r.Text(t, path, "to", to, true)) {
                    tr.to = c->FindState(to);
                    if (tr.to < 0) r.Fail(path + ".to", "no state named '" + to + "'");
                }
                std::string trigger;
                if (r.Text(t, path, "trigger", trigger)) {
                    // The name must belong to a trigger: a bool of the same name is found by the
                    // search but refused by its kind. Testing for -1 first keeps the index valid
                    // for the second test.
                    tr.trigger = c->FindParameter(trigger);
                    if (tr.trigger < 0 ||
                        c->parameters[static_cast<size_t>(tr.trigger)].kind != AnimatorParameter::Kind::Trigger)
                        r.Fail(path + ".trigger", "no trigger named '" + trigger + "'");
                }
                if (const json* bools = r.Get(t, path, "bools", false)) {
                    if (!bools->is_object())
                        r.Fail(path + ".bools", "expected an object of values by name");
                    else
                        for (auto b = bools->begin(); b != bools->end(); ++b) {
                            // Each condition is stored as a parameter index with the value it was
                            // given: "armed": false becomes the index of "armed" paired with
                            // false.
                            int p = c->FindParameter(b.key());
                            if (p < 0 || c->parameters[static_cast<size_t>(p)].kind != AnimatorParameter::Kind::Bool)
                                r.Fail(path + ".bools." + b.key(), "no bool named '" + b.key() + "'");
                            else if (!b.value().is_boolean())
                                r.Fail(path + ".bools." + b.key(), "expected true or false");
                            else
                                tr.bools.emplace_back(p, b.value().get<bool>());
                        }
                }
                r.Boolean(t, path, "atEnd", tr.atEnd);
                r.Boolean(t, path, "self", tr.self);
                // Tests the JSON and not the parsed result, so a trigger that was written but not
                // found is reported once, above. "atEnd": false does not count as a condition.
                if (!t.contains("trigger") && !t.contains("bools") && !tr.atEnd)
                    r.Fail(path, "a transition needs a trigger, bools or atEnd");
                // Transitions keep the order of the file, unlike the states, which come out sorted
                // by name.
                c->transitions.push_back(std::move(tr));
            }
    }
    // As with rigs, a single message refuses the whole controller, so the -1 left by a failed
    // look-up never gets out in a returned one.
    if (!r.Ok()) return nullptr;
    return c;
}

}  // namespace engine
