// A level frame, drawn off screen the way --screenshot draws it and turned to grey: the player's
// tank, the friendly units (the ambulance, the headquarters) and a friendly shell still stand
// apart from the enemies and their shells by their marks alone, in both palettes.
//
// The frame is drawn twice, the second time with every side mark hidden, and both pictures are
// turned to grey. Where a mark is, the two differ: at each friendly unit enough pixels must
// change by a clearly visible step of grey (a mark that is missing, draws nothing, or has no
// contrast without its colour changes none), and at each enemy none may (an enemy wearing a
// friendly mark changes some). Comparing the frame with itself keeps the test free of what
// happens to lie around a unit on the map.
//
// Set IRONBRICK_SIDE_SHOTS to a folder to keep the frames in colour and in grey for both
// palettes on a notched 720x1600 phone and a 1080x1920 one; without it only the 1080x1920
// frames are drawn and checked.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "GamePlay/Elements/Side/SideMarking.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerEvents.h"
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "engine/Platform/Device.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/Template.h"
#include "engine/Time/Time.h"

namespace {

struct Screen {
    int width, height;
    engine::SafeAreaInsets insets;
    const char* name;
};

// A step of grey anybody sees: a sixth of the range.
constexpr int kVisibleStep = 40;
// The least area, in square world units, over which a mark must show: well under what the
// smallest mark covers (the shell's ring, about 0.07), far above nothing.
constexpr float kMarkArea = 0.02f;

struct Grey {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// The picture in grey, by the luma of its sRGB values (what a grey-scale screen shows).
Grey ToGrey(SDL_Surface* picture) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    Grey grey;
    if (!rgba) return grey;
    grey.width = rgba->w;
    grey.height = rgba->h;
    grey.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            grey.pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + x] =
                static_cast<uint8_t>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return grey;
}

bool SaveGrey(const Grey& grey, const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, grey.width, grey.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < grey.height; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < grey.width; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = p[1] = p[2] = grey.At(x, y);
            p[3] = 255;
        }
    }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A unit on the field and the square around it where its mark would be.
struct Patch {
    std::string what;
    bool friendly;
    engine::Vec2 centre;
    float half;  // world units
};

class SideMarkingScreenshotTest : public LevelPopupTest {
protected:
    void BootIntoLevelOn(const Screen& screen) {
        ASSERT_TRUE(BootOffscreen(screen.width, screen.height, screen.insets));
        ASSERT_TRUE(Until([] {
            return ServiceLocator::ServiceAvailable<LevelViewController>() &&
                   ServiceLocator::GetService<LevelViewController>()->levelState() == LevelState::Playing;
        }));
        SkipLevelTutorials();
    }

    // The frame as the player sees it, read back from its PNG.
    Grey Draw(const std::filesystem::path& file) {
        engine_->renderer().Render(engine_->world());
        EXPECT_TRUE(engine_->renderer().SaveScreenshot(file));
        SDL_Surface* picture = IMG_Load(file.string().c_str());
        EXPECT_NE(picture, nullptr) << file;
        if (!picture) return {};
        Grey grey = ToGrey(picture);
        SDL_FreeSurface(picture);
        return grey;
    }

    void ShowMarks(bool shown) {
        engine_->world().ForEachObject([shown](engine::GameObject* o) {
            if (auto* marking = o->GetComponent<SideMarking>())
                if (engine::SpriteRenderer* mark = marking->mark.Get()) mark->gameObject()->SetActive(shown);
        });
    }

    void Choose(ESidePalette palette) {
        Profile().data.sidePalette = palette;
        ServiceLocator::GetService<ManagerEvents>()->DispatcherListener(EventId::SidePaletteChanged);
    }

    // Pixels of the patch whose grey the marks change by a visible step.
    static int Changed(const Grey& with, const Grey& without, engine::Camera& camera, const Patch& patch) {
        const engine::Vec2 a = camera.WorldToScreenPoint(patch.centre + engine::Vec2{-patch.half, patch.half});
        const engine::Vec2 b = camera.WorldToScreenPoint(patch.centre + engine::Vec2{patch.half, -patch.half});
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)));
        const int x1 = std::min(with.width, static_cast<int>(std::max(a.x, b.x)));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y)));
        const int y1 = std::min(with.height, static_cast<int>(std::max(a.y, b.y)));
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) changed += std::abs(with.At(x, y) - without.At(x, y)) >= kVisibleStep;
        return changed;
    }

    static bool Overlap(const Patch& p, const Patch& q) {
        return std::fabs(p.centre.x - q.centre.x) < p.half + q.half &&
               std::fabs(p.centre.y - q.centre.y) < p.half + q.half;
    }
};

TEST_F(SideMarkingScreenshotTest, InGreyTheMarksStillTellFriendFromFoe) {
    const char* folder = std::getenv("IRONBRICK_SIDE_SHOTS");
    const Screen screens[] = {{1080, 1920, {}, "1080x1920"}, {720, 1600, {0, 80, 0, 60}, "720x1600-notch"}};
    for (const Screen& screen : screens) {
        if (!folder && screen.width != 1080) continue;
        SCOPED_TRACE(screen.name);
        BootIntoLevelOn(screen);
        ASSERT_TRUE(Until(
            [this] {
                int enemies = 0;
                for (const auto& ref : Level().TankEnemy())
                    if (TankController* t = ref.Get(); t && t->gameObject()->activeSelf()) ++enemies;
                TankController* me = Level().TankAlly();
                return enemies >= 2 && me && me->data.ready;
            },
            1800))
            << "the level never fielded the player and two enemies";
        // The bubble the tank appears in would only blur the pictures kept to look at; the
        // check passes under it as well, so a run that keeps none does not wait for it to go.
        if (folder) Until([this] { return !Level().TankAlly()->gameObject()->GetComponent<TankArmor>(); }, 600);

        // The field stands still from here; a friendly unit and a shell of each side join it
        // on free ground beside the player.
        engine::TimeHold still = engine_->time().Hold("the frame to compare");
        // Free cells near the player, apart from it and from each other.
        const engine::Vec2 me = Level().TankAlly()->gameObject()->position();
        std::vector<engine::Vec2> free;
        for (const engine::Vec2& at : Level().GetFreePosition(4)) {
            bool apart = engine::Vec2::Distance(at, me) >= 1.5f;
            for (const engine::Vec2& taken : free) apart = apart && engine::Vec2::Distance(at, taken) >= 1.5f;
            if (apart && free.size() < 4) free.push_back(at);
        }
        ASSERT_EQ(free.size(), 4u) << "no room beside the player";
        Level().SpawnSpecialAlly(GameEntityId::Ambulance, free[0]);
        Level().SpawnSpecialAlly(GameEntityId::Headquarters, free[3]);
        ASSERT_NE(engine_->templates().Instantiate("BulletPlayer1", Level().BulletContainer(), free[1]), nullptr);
        ASSERT_NE(engine_->templates().Instantiate("BulletEnemy1", Level().BulletContainer(), free[2]), nullptr);
        Frames(3);

        std::vector<Patch> patches = {{"the player's tank", true, me, 0.6f},
                                      {"the ambulance", true, free[0], 0.7f},
                                      {"the headquarters", true, free[3], 0.7f},
                                      {"a friendly shell", true, free[1], 0.35f},
                                      {"an enemy shell", false, free[2], 0.35f}};
        for (const auto& ref : Level().TankEnemy())
            if (TankController* t = ref.Get(); t && t->gameObject()->activeSelf())
                patches.push_back({t->gameObject()->name(), false, t->gameObject()->position(), 0.6f});

        engine::Camera* camera = engine_->renderer().MainCamera(engine_->world());
        ASSERT_NE(camera, nullptr);
        const float unit = camera->WorldToScreenPoint({1.f, 0.f}).x - camera->WorldToScreenPoint({0.f, 0.f}).x;
        const int least = static_cast<int>(kMarkArea * unit * unit);

        for (ESidePalette palette : {ESidePalette::Standard, ESidePalette::ColourBlind}) {
            SCOPED_TRACE(ToName(palette));
            Choose(palette);
            const std::string tag = fmt::format("{}-{}", screen.name, ToName(palette));
            const std::filesystem::path dir = std::filesystem::path(folder ? folder : ::testing::TempDir());
            std::filesystem::create_directories(dir);
            ShowMarks(true);
            const Grey with = Draw(dir / ("level-" + tag + ".png"));
            ShowMarks(false);
            const Grey without = Draw(std::filesystem::path(::testing::TempDir()) / "ironbrick_side_unmarked.png");
            ShowMarks(true);
            ASSERT_FALSE(with.pixels.empty());
            ASSERT_EQ(with.pixels.size(), without.pixels.size());
            if (folder) {
                EXPECT_TRUE(SaveGrey(with, dir / ("level-" + tag + "-grey.png")));
            }

            for (const Patch& patch : patches) {
                SCOPED_TRACE(patch.what);
                const int changed = Changed(with, without, *camera, patch);
                if (patch.friendly) {
                    EXPECT_GE(changed, least) << "the mark barely shows in grey";
                    continue;
                }
                // An enemy right beside a friend would see the friend's mark; judge only the
                // ones standing clear.
                bool clear = true;
                for (const Patch& other : patches)
                    if (other.friendly && Overlap(patch, other)) clear = false;
                if (clear) {
                    EXPECT_EQ(changed, 0) << "an enemy wears a mark";
                }
            }
        }
    }
}

}  // namespace
