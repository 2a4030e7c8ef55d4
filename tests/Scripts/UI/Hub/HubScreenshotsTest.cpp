// Pictures of the hub screens for a person to look at: the menu, the world map, the city and
// three tutorial pages, on a notched phone, a tall phone and a tablet, in English and Arabic.
// Set IRONBRICK_HUB_SHOTS to a folder to write them; without it the screens are only built and
// drawn, which already catches a layout that logs errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Scripts/UI/Hub/HubTestSupport.h"
#include "UI/LayoutCheck.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/World/PopupWorld.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Device.h"
#include "engine/Render/RenderSystem.h"

namespace {

struct Screen {
    int width, height;
    engine::SafeAreaInsets insets;
    const char* name;
};

class HubScreenshotsTest : public HubTest {
protected:
    void BootOffscreen(const Screen& screen, const std::string& language) {
        ASSERT_TRUE(GameFixture::BootOffscreen(screen.width, screen.height, screen.insets));
        ASSERT_TRUE(Until([this] {
            return ServiceLocator::ServiceAvailable<ManagerGenLevelData>() && Profile().tmpData.ready &&
                   engine_->world().PendingSceneLoad().empty() && SceneName() != "SceneBoot";
        }));
        SkipLevelTutorials();
        Profile().data.language = language;
        Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
        Profile().ShowUI(UiName::PopupRate);
        SetClassicLevel(14);
        SetRegionLevel(EGameType::AlienChauAu, 3);
        SetRegionLevel(EGameType::AlienBacMy, RegionSize(EGameType::AlienBacMy));
        SkipFirstVisitOfWorld();
        Profile().data.showedContent.push_back(WorldRegions::AreaCompleteContent(EGameType::AlienBacMy));
        Profile().OnSetBalance(Items::Gold, 12500);
        Profile().OnSetBalance(Items::BlueGem, 340);
    }
    // What the layout check finds on the screen as it stands (the topmost popup, else the scene).
    std::vector<std::string> LayoutFaults() {
        std::vector<layoutcheck::Element> elements;
        for (engine::GameObject* root : layoutcheck::FrontRoots(engine_->world())) {
            std::vector<layoutcheck::Element> more = layoutcheck::Collect(root);
            elements.insert(elements.end(), more.begin(), more.end());
        }
        const engine::Device& device = engine_->device();
        const engine::Rect screen{0.f, 0.f, static_cast<float>(device.screenWidth),
                                  static_cast<float>(device.screenHeight)};
        return layoutcheck::Check(elements, screen, device.safeArea);
    }
    void Shot(const std::string& name) {
        engine_->renderer().Render(engine_->world());
        const char* dir = std::getenv("IRONBRICK_HUB_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine_->renderer().SaveScreenshot(std::filesystem::path(dir) / (name + ".png")));
    }
};

TEST_F(HubScreenshotsTest, TheHubScreensDrawCleanlyOnPhonesAndTabletsInEnglishAndArabic) {
    const Screen screens[] = {
        {720, 1600, {0, 80, 0, 60}, "720x1600-notch"}, {1080, 1920, {}, "1080x1920"}, {1536, 2048, {}, "1536x2048"}};
    // Without a folder to write to, the most crowded case alone: the notched phone in Arabic.
    const bool writing = std::getenv("IRONBRICK_HUB_SHOTS") != nullptr;
    for (const Screen& screen : screens)
        for (const char* language : {"en", "ar"}) {
            if (!writing && (screen.width != 720 || std::string(language) != "ar")) continue;
            const std::string tag = std::string(screen.name) + "-" + language;
            SCOPED_TRACE(tag);
            BootOffscreen(screen, language);
            engine::LogCapture log;
            GoTo("SceneMenu");
            ASSERT_TRUE(UntilQuiet());
            Frames(30);
            Shot("menu-" + tag);
            // The menu's labels are the longest in Arabic: none may run into another.
            EXPECT_EQ(LayoutFaults(), std::vector<std::string>{}) << "the menu";
            PopupWorld::GetInstance()->Show("Show");
            Frames(60);
            Shot("world-" + tag);
            PopupWorld::GetInstance()->Hide("");
            for (const char* page : {"tutorial_1", "tutorial_6", "tutorial_8"}) {
                PopupTutorial* tutorial = PopupTutorial::GetInstance()->SetTutorial(page);
                ASSERT_NE(tutorial, nullptr);
                tutorial->Show("");
                Frames(100);
                Shot(std::string(page) + "-" + tag);
                tutorial->Hide("");
                Frames(1);
            }
            GoTo("SceneCity");
            Frames(150);
            Shot("city-" + tag);
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "the screens log no error";
        }
}

}  // namespace
