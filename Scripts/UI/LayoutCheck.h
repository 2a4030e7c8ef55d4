#pragma once
// Checks a screen as laid out, from the rectangles of its texts and buttons: none may leave
// the screen or the safe area (a notch, a home bar), and no two texts may overlap. Used by the
// layout matrix (the executable's --layout-tour) over every phone shape and language.
//
// The screen checked is the topmost popup when one is open, else the scene's own canvases (the
// HUD); what lies under a popup is covered and not checked.
#include <string>
#include <vector>

#include "engine/Platform/Device.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace layoutcheck {

struct Element {
    std::string path;   // "PopupStart/Panel/Title"
    std::string text;   // the text shown; empty for a button
    engine::Rect rect;  // in screen pixels, y down
};

// The texts (where their lines are drawn) and buttons of `root` and below that are shown.
std::vector<Element> Collect(engine::GameObject* root);
// The root objects of what the player sees on top: the topmost popup, else every canvas of the
// scene except the popup canvas.
std::vector<engine::GameObject*> FrontRoots(engine::World& world);

// The faults of a set of elements on a screen of that size and safe area, one line each.
std::vector<std::string> Check(const std::vector<Element>& elements, engine::Rect screen, engine::Rect safeArea);

}  // namespace layoutcheck
