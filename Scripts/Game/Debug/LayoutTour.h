#pragma once
// The layout matrix's walk through the game's screens (--layout-tour DIR): it takes the game to
// each screen's scene in turn (the level while it plays, the menu or the city once their doors
// are open and what they offer on arrival is put away), opens the screen, lets its show
// animation end, saves a picture of it to DIR/<screen>.png and checks its layout
// (UI/LayoutCheck.h), then closes it. Every fault is printed; the run fails when there is any.
//
// A new screen joins the matrix with one row of the table in LayoutTour.cpp.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class LayoutTour {
public:
    struct Screen {
        const char* name;
        std::function<void()> open;
        // Where the screen shows; rows of one scene stand together, so each scene loads once.
        const char* scene = "SceneGame";
        // Frames from opening to the check (a page that types its text out needs longer).
        int settleFrames = 50;
    };
    static const std::vector<Screen>& Screens();

    LayoutTour(engine::Engine& engine, std::filesystem::path folder);
    // Once per frame after the engine's step.
    void Step();
    bool Done() const { return _done; }
    // Every fault found, "Screen: fault".
    const std::vector<std::string>& Faults() const { return _faults; }
    // Whether a picture could not be written.
    bool Failed() const { return _failed; }

private:
    void CheckScreen(const Screen& screen);
    void CloseAll();
    // Whether the scene is up and settled for its screens; asks for it when another one is.
    bool SceneReady(const std::string& scene);

    engine::Engine& _engine;
    std::filesystem::path _folder;
    size_t _next = 0;
    int _wait = 0;
    bool _firstVisitsSeen = false;
    // The scene last asked for, and whether the one shown has settled.
    std::string _sceneAsked;
    bool _arrived = false;
    bool _open = false;
    bool _done = false;
    bool _failed = false;
    std::vector<std::string> _faults;
};
