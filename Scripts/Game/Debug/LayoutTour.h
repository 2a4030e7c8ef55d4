#pragma once
// The layout matrix's walk through the game's screens (--layout-tour DIR): once the level
// plays, it opens every screen of the table in turn, lets its show animation end, saves a
// picture of it to DIR/<screen>.png and checks its layout (UI/LayoutCheck.h), then closes it.
// Every fault is printed; the run fails when there is any.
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

    engine::Engine& _engine;
    std::filesystem::path _folder;
    size_t _next = 0;
    int _wait = 0;
    bool _started = false;
    bool _tutorialsSeen = false;
    bool _levelAsked = false;
    bool _open = false;
    bool _done = false;
    bool _failed = false;
    std::vector<std::string> _faults;
};
