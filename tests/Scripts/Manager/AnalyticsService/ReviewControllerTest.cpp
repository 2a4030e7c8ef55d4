/*
 * Checks the store-page review flow from the controller's log lines down to the system command
 * that opens an address. The fixture swaps the process-wide URL opener for a recorder whose
 * success can be switched, so its tests launch nothing. The last test leaves the opener in place
 * and calls the system route directly, with a small script posing as xdg-open at the front of
 * PATH. Both the opener and PATH are shared by the whole process, so each is put back afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Manager/InAppReviewController/ReviewController.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "support/GameFixture.h"

namespace {

class ReviewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        savedOpener = ReviewController::UrlOpener();
        // UrlOpener returns a reference, so this assignment replaces the opener for the whole
        // process. The address is recorded before the result is decided, which means a failing
        // opener still counts as called.
        ReviewController::UrlOpener() = [this](const std::string& url) {
            opened.push_back(url);
            return openerWorks;
        };
        engine_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The recorder holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        ReviewController::UrlOpener() = savedOpener;
        engine_.reset();
        SessionState::BeginNew();
    }

    // Runs one controller for one frame and returns its log lines in order. The settings are put
    // in place after the component is created but before that frame, in which the whole flow
    // completes. Each call adds another object to the same engine, so the exact comparison in the
    // test also requires controllers from earlier cases to stay quiet.
    std::vector<std::string> RunController(std::string storePage) {
        GameSettings s;
        s.gameStorePage = std::move(storePage);
        engine::LogCapture log;
        auto* controller = engine_->world().CreateObject("Review")->AddComponent<ReviewController>();
        controller->settings = std::make_shared<const GameSettings>(s);
        engine_->Step(1.f / 60.f);
        std::vector<std::string> rate;
        // Keeps only the lines of the flow, so unrelated engine messages cannot upset the
        // comparison.
        for (const auto& t : log.Texts())
            if (t.starts_with("Rate") || t.starts_with("Store page")) rate.push_back(t);
        return rate;
    }

    std::function<bool(const std::string&)> savedOpener;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> opened;
    bool openerWorks = true;
};

TEST_F(ReviewControllerTest, TheReviewFlowOpensTheStorePageOrReportsWhyNot) {
    // The opened flag tells whether the opener was called, not whether it succeeded: "no opener"
    // has it true although the opener returns false. The flow reaches "Rate complete" in the error
    // cases too.
    struct Case {
        const char* name;
        const char* storePage;
        bool openerWorks;
        std::vector<std::string> lines;
        bool opened;
    } cases[] = {
        {"opened",
         "https://store.example.com/apps/ironbrick",
         true,
         {"Rate start", "Store page opened: https://store.example.com/apps/ironbrick", "Rate launch review flow",
          "Rate complete"},
         true},
        {"no opener",
         "https://store.example.com/apps/ironbrick",
         false,
         {"Rate start", "Store page (no URL opener on this system): https://store.example.com/apps/ironbrick",
          "Rate launch review flow", "Rate complete"},
         true},
        {"no store page", "", true, {"Rate start", "Rate error", "Rate complete"}, false},
        {"not a web address", "file:///etc/passwd", true, {"Rate start", "Rate error", "Rate complete"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        openerWorks = c.openerWorks;
        EXPECT_EQ(RunController(c.storePage), c.lines);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    }
}

TEST_F(ReviewControllerTest, OnlyWebAddressesReachTheOpener) {
    // The result alone would not tell a refusal from a failed opener; the empty list below shows
    // that the opener was not even asked.
    EXPECT_FALSE(ReviewController::OpenStorePage("javascript:alert(1)"));
    EXPECT_FALSE(ReviewController::OpenStorePage(""));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ReviewController::OpenStorePage("https://a.example/x"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://a.example/x"});
}

// The real opener, with a stand-in xdg-open on PATH that records how it was called.
TEST(ReviewControllerSystemOpenerTest, TheAddressIsPassedAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto script = dir.path() / "xdg-open";
    const auto record = dir.path() / "record.txt";
    {
        std::ofstream out(script);
        // The script writes the argument count and the first argument to a temporary name and then
        // renames it, so once record.txt exists it is complete and the wait loop cannot read half
        // a file.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '" << record.string()
            << ".tmp' '" << record.string() << "'\n";
    }
    // The script needs its execute bit to be run as a command.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    // The folder comes first so that the script is found ahead of an installed xdg-open; the
    // system folders stay because the script itself needs mv.
    setenv("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str(), 1);

    EXPECT_EQ(ReviewController::FindSystemOpener(), script.string());
    const std::string url = "https://a.example/p?x=1&y=$(touch " + (dir.path() / "pwned").string() + ");z `id`";
    EXPECT_FALSE(ReviewController::OpenWithSystem(url)) << "a blank makes it no plain address";
    // Contains no blank, so it is accepted, yet a shell would expand ${IFS} and run the touch. The
    // missing file checked further down shows that no shell took part.
    const std::string plain = "https://a.example/p?x=1&y=$(touch${IFS}" + (dir.path() / "pwned").string() + ");z";
    EXPECT_TRUE(ReviewController::OpenWithSystem(plain));
    // Wait for the stand-in to finish writing (a bounded wait, not a timing check).
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the wait ran out after its 5 seconds, the file is missing, both strings stay empty and
    // the comparisons fail.
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, plain);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));

    {
        // Lives only to the end of this block, so the refusal after it comes from the empty search
        // path and not from a headless engine.
        engine::Engine headless;
        EXPECT_FALSE(ReviewController::OpenWithSystem(plain)) << "headless runs open nothing";
    }
    setenv("PATH", "/nonexistent-dir", 1);
    EXPECT_EQ(ReviewController::FindSystemOpener(), std::nullopt);
    EXPECT_FALSE(ReviewController::OpenWithSystem(plain));
    setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
