#pragma once
// The store review stand-in, started by the rating tutorial page on a fresh object of its own.
// There is no store review service on this platform, so "requesting the review flow" is finding
// the game's store page in the settings file and "launching" it is handing that address to the
// system's URL opener (xdg-open) when there is one — started directly, never through a shell,
// with the address as its only argument, and only for an http(s) address. Without an opener
// the address is logged. The object stays until its scene is unloaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Configs/GameSettings.h"
#include "engine/Scene/GameObject.h"

class ReviewController : public engine::Component {
public:
    // The settings holding the store page; null reads the shipped settings file.
    std::shared_ptr<const GameSettings> settings;

    // Opens `url` with the system's URL opener. Returns false, doing nothing, unless `url` is an
    // http(s) address and an opener was found and started. Replaceable for tests and tools.
    static std::function<bool(const std::string& url)>& UrlOpener();
    // The default opener: xdg-open found on PATH, run detached with `url` as its one argument;
    // never in a headless run.
    static bool OpenWithSystem(const std::string& url);
    // The first executable "xdg-open" on PATH, if any.
    static std::optional<std::string> FindSystemOpener();

    // Opens the game's store page (the rating popup and the settings popup use it too). False
    // when the address is missing or refused, or nothing could open it (then it is logged).
    static bool OpenStorePage(const std::string& url);

protected:
    void Start() override;

private:
    // The stand-in's answer to the review request: the store address, or an error.
    struct ReviewInfo {
        std::string url;
    };
    std::optional<ReviewInfo> RequestReviewFlow(int& errorCode) const;
    void LaunchReviewFlow(const ReviewInfo& info);
};
