#pragma once
// Small builders for physics scenes: bodies, walls, tile maps, and a handler that writes every
// contact it hears into a shared log.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/PhysicsComponents.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/Tilemap.h"

namespace engine::physics_test {

constexpr float kStep = 0.02f;

inline std::filesystem::path ShippedLayers() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets/physics/layers.json";
}

// Keeps steering its body, the way the game's movement modules do every frame.
class Mover : public Component {
public:
    Vec2 velocity;

protected:
    void FixedUpdate() override {
        if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) rb->SetLinearVelocity(velocity);
    }
};

// Writes "<kind> <self> <- <other>" for every contact into `log`, then runs the optional action.
class ContactLog : public Component, public ContactHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(const Contact2D&)> onBegin;
    std::function<void(const Contact2D&)> onEnd;
    std::vector<Contact2D> begins;

    void OnContactBegin(const Contact2D& c) override { Note("begin", c, true); }
    void OnContactEnd(const Contact2D& c) override { Note("end", c, false); }
    void OnTriggerBegin(const Contact2D& c) override { Note("trigger-begin", c, true); }
    void OnTriggerEnd(const Contact2D& c) override { Note("trigger-end", c, false); }

private:
    void Note(const char* kind, const Contact2D& c, bool begin) {
        if (log) log->push_back(fmt::format("{} {} <- {}", kind, gameObject()->name(), c.otherObject->name()));
        if (begin) {
            begins.push_back(c);
            if (onBegin) onBegin(c);
        } else if (onEnd) {
            onEnd(c);
        }
    }
};

inline GameObject* Ball(World& w, const std::string& name, Vec2 at, float radius = 0.5f, int layer = 0,
                        BodyType type = BodyType::Dynamic, bool trigger = false) {
    GameObject* o = w.CreateObject(name);
    o->SetLayer(layer);
    o->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return o;
}

// A box with no Rigidbody2D: it sits on a static body of its own.
inline GameObject* Wall(World& w, const std::string& name, Vec2 center, Vec2 size, int layer = 0,
                        bool trigger = false) {
    GameObject* o = w.CreateObject(name);
    o->SetLayer(layer);
    o->SetPosition(center);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return o;
}

inline ContactLog* Listen(GameObject* o, std::vector<std::string>& log) {
    auto* l = o->AddComponent<ContactLog>();
    l->log = &log;
    return l;
}

// Rows of '#' (solid) and '.' read top row first, the way the art reads; row 0 of the grid is
// the bottom line.
inline void Paint(Tilemap& map, const std::vector<std::string>& rows, const std::string& tile = "brick") {
    const int h = static_cast<int>(rows.size());
    const int w = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    // The whole picture is the map's area, painted or not, as a map file would give it.
    map.SetBounds(CellBounds::Union(map.bounds(), CellBounds{Cell{0, 0, 0}, Cell{w, h, 1}}));
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x)
            if (rows[static_cast<size_t>(r)][static_cast<size_t>(x)] == '#') map.SetTile(Cell{x, h - 1 - r, 0}, tile);
}

// A captured line of this level that contains `part`.
inline bool Logged(const LogCapture& log, LogLevel level, std::string_view part) {
    for (const auto& l : log.Lines())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

inline void Steps(Engine& eng, int steps) {
    for (int i = 0; i < steps; ++i) eng.Step(kStep);
}

}  // namespace engine::physics_test
