/*
 * Finds the game's store page address and hands it to the system's URL opener. Start drives the
 * whole path once: RequestReviewFlow takes the address from the settings, LaunchReviewFlow passes
 * it to OpenStorePage, and that calls whatever function UrlOpener currently holds, by default
 * OpenWithSystem. The outcome comes back as a bool or an empty optional and is logged, so a
 * missing page or opener does not stop the caller.
 */
#include "Manager/InAppReviewController/ReviewController.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Engine.h"

extern char** environ;

// The reference is to one static function object, so assigning to it changes the opener for later
// OpenStorePage calls. An empty function may be assigned too and counts as having no opener.
std::function<bool(const std::string&)>& ReviewController::UrlOpener() {
    static std::function<bool(const std::string&)> opener = &ReviewController::OpenWithSystem;
    return opener;
}

std::optional<std::string> ReviewController::FindSystemOpener() {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty() || dir.front() != '/') continue;  // relative PATH entries are not trusted
        std::string candidate = dir + "/xdg-open";
        struct stat st {};
        // The regular-file test is needed because a directory of that name can also pass the X_OK
        // check.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool ReviewController::OpenWithSystem(const std::string& url) {
    if (!GameSettings::IsWebAddress(url)) return false;
    // A headless run (tests, tools, servers) has nobody to look at a browser.
    if (engine::Engine::Exists() && engine::Engine::Get().Config().headless) return false;
    auto opener = FindSystemOpener();
    if (!opener) return false;
    // Started directly (no shell to read the address), with its output kept off our console.
    posix_spawn_file_actions_t actions;
    // These redirections are carried out in the child only; the game's own three streams stay as
    // they are.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The first entry is the program's own path by convention, and the null marks the end of the
    // list.
    std::vector<char*> argv = {const_cast<char*>(opener->c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, and 0 means only that the child was created, not
    // that a page was shown.
    const int rc = posix_spawn(&pid, opener->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // The opener hands the address to the browser and exits; reap it off the main thread so it
    // leaves no zombie and never holds a frame. The reaper touches nothing of the game.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool ReviewController::OpenStorePage(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("No store page is set in the settings file");
        return false;
    }
    if (!GameSettings::IsWebAddress(url)) {
        engine::Log::Warning("Store page refused (not an http(s) address): {}", url);
        return false;
    }
    auto& opener = UrlOpener();
    // The first test matters because calling an empty std::function throws.
    if (opener && opener(url)) {
        engine::Log::Info("Store page opened: {}", url);
        return true;
    }
    engine::Log::Info("Store page (no URL opener on this system): {}", url);
    return false;
}

std::optional<ReviewController::ReviewInfo> ReviewController::RequestReviewFlow(int& errorCode) const {
    std::shared_ptr<const GameSettings> s = settings ? settings : GameSettings::Shipped();
    if (s->gameStorePage.empty() || !GameSettings::IsWebAddress(s->gameStorePage)) {
        errorCode = 1;
        return std::nullopt;
    }
    errorCode = 0;
    return ReviewInfo{s->gameStorePage};
}

// The result is dropped because OpenStorePage has already logged how it went.
void ReviewController::LaunchReviewFlow(const ReviewInfo& info) { OpenStorePage(info.url); }

void ReviewController::Start() {
    engine::Log::Warning("Rate start");
    int errorCode = 0;
    auto info = RequestReviewFlow(errorCode);
    if (!info) {
        engine::Log::Info("Rate error");
    } else {
        LaunchReviewFlow(*info);
        engine::Log::Info("Rate launch review flow");
    }
    engine::Log::Info("Rate complete");
}
