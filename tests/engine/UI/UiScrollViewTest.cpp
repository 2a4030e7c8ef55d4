/*
 * Checks scrolling, clipping and automatic layout with real pointer input and stepped frames. The
 * scroll fixture builds a tall column of buttons in a smaller viewport; tests drag it, let it
 * coast and watch its top edge, which climbs as the list moves towards its end. The layout tests
 * build a fresh engine, let a group place its children and compare the rectangles. Coordinates are
 * canvas units with y growing upwards, except in the draw list checks, which use screen pixels
 * with y growing downwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/UI/UiButton.h"
#include "engine/UI/UiLayoutGroup.h"
#include "engine/UI/UiScrollView.h"
#include "engine/UI/UiTestSupport.h"

namespace {

using engine::Vec2;
using namespace uitest;

// A viewport of 400 x 400 at (100, 100) on an unscaled canvas, with a column of ten 100-high
// rows (1000 high) anchored to its top.
struct ScrollFixture : ::testing::Test {
    // The canvas, viewport and content below are built from the engine in declaration order, so it
    // has to come first.
    engine::Engine eng;
    engine::GameObject* canvas = MakeCanvas(eng, "Canvas");
    engine::RectTransform* viewport = MakeBox(eng, canvas, "Viewport", {100, 100}, {400, 400});
    // Anchored to both top corners with a pivot on its top edge, the content takes the viewport's
    // 400 width and hangs down 1000 from y = 500 to y = -500.
    engine::RectTransform* content =
        MakeRect(eng, viewport->gameObject(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    engine::UiScrollView* scroll = nullptr;
    engine::UiButton* rows[10] = {};
    int rowClicks[10] = {};

    ScrollFixture() {
        viewport->gameObject()->AddComponent<engine::UiImage>();
        scroll = viewport->gameObject()->AddComponent<engine::UiScrollView>();
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            auto* row = MakeRect(eng, content->gameObject(), "Row" + std::to_string(i), {0, 1}, {1, 1}, {0.5f, 1},
                                 {0, -100.f * static_cast<float>(i)}, {0, 100});
            row->gameObject()->AddComponent<engine::UiImage>();
            rows[i] = row->gameObject()->AddComponent<engine::UiButton>();
            // The index is captured by value because the loop variable is gone when a click
            // arrives; the counters live in the fixture.
            rows[i]->OnClick().AddListener([this, i] { ++rowClicks[i]; });
        }
        // Runs one frame so that the tests start from a settled scroll position.
        eng.Step(kFrame);
    }
    // The top edge serves as the scroll position: 500 at the start of the list, and 500 + (1000 -
    // 400) = 1100 at its end.
    float ContentTop() const {
        engine::Rect r = content->GetRect();
        return r.y + r.height;
    }
    // Leaves the finger down, so the caller has to send the matching Up. Splitting the same
    // distance into more steps makes the drag slower, which matters for the speed at release;
    // steps must be at least 1.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(eng, ScreenOf(eng, from));
        for (int i = 1; i <= steps; ++i)
            MoveTo(eng, ScreenOf(eng, Vec2::Lerp(from, to, static_cast<float>(i) / steps)));
    }
};

TEST_F(ScrollFixture, DragMovesTheContentAlongItsAxisOnly) {
    EXPECT_FLOAT_EQ(ContentTop(), 500.f);
    // The finger goes from 200 to 450, and the content follows by the full 250: no part of the way
    // is lost before dragging begins. The 80 units sideways must leave x at 100.
    Drag({300, 200}, {380, 450}, 5);  // up 250 (and sideways, ignored)
    EXPECT_NEAR(ContentTop(), 750.f, 0.01f);
    EXPECT_NEAR(content->GetRect().x, 100.f, 0.01f);
    Up(eng, ScreenOf(eng, {380, 450}));
}

TEST_F(ScrollFixture, ContentIsClampedToTheViewportEdges) {
    struct Case {
        const char* name;
        float dragUp;
        float top;
    } cases[] = {
        {"pulled down past the start", -300, 500},
        {"pushed past the end", 900, 1100},  // 1000 high in 400: 600 of travel at most
    };
    for (const Case& c : cases) {
        // Position 1 is the start of the list and 0 its end. Resetting here keeps the second case
        // from depending on where the first one stopped.
        scroll->SetVerticalNormalizedPosition(1.f);
        Drag({300, 300}, {300, 300 + c.dragUp}, 6);
        EXPECT_NEAR(ContentTop(), c.top, 0.01f) << c.name;
        Up(eng, ScreenOf(eng, {300, 300 + c.dragUp}));
        // Two more seconds' worth of chances to drift would show up here: the frames after the
        // release are where leftover speed could carry the content past the edge.
        for (int i = 0; i < 120; ++i) eng.Step(kFrame);
        EXPECT_NEAR(ContentTop(), c.top, 0.01f) << c.name << ": inertia stays inside too";
    }
    // Relies on the order of the cases, as the last one leaves the list at its end.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(ScrollFixture, InertiaCarriesOnAfterReleaseAndSlowsDown) {
    Drag({300, 200}, {300, 320}, 6);  // 20 per frame
    Up(eng, ScreenOf(eng, {300, 320}));
    float released = ContentTop();
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 0.f);
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 30; ++i) {
        eng.Step(kFrame);
        // Records the distance covered in each frame, not the position, so that the slowing down
        // can be checked directly.
        steps.push_back(ContentTop() - last);
        last = ContentTop();
    }
    EXPECT_GT(steps.front(), 0.f);
    // The small allowance covers float rounding, since each distance is the difference of two much
    // larger numbers.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "step " << i;
    // The frame limit makes a list that never rests fail instead of hanging. The comparison with
    // zero is exact, so the speed has to be set to zero in the end and not merely become tiny.
    for (int i = 0; i < 600 && scroll->velocity() != Vec2{}; ++i) eng.Step(kFrame);
    EXPECT_EQ(scroll->velocity(), Vec2{}) << "it comes to rest";
    EXPECT_GT(ContentTop(), released);
    EXPECT_LE(ContentTop(), 1100.f);
}

TEST_F(ScrollFixture, WithoutInertiaItStopsWhereTheFingerLifts) {
    // Switched off before the drag, so neither the drag nor the release may leave any movement
    // behind.
    scroll->inertia = false;
    Drag({300, 200}, {300, 320}, 6);
    Up(eng, ScreenOf(eng, {300, 320}));
    float released = ContentTop();
    for (int i = 0; i < 30; ++i) eng.Step(kFrame);
    EXPECT_FLOAT_EQ(ContentTop(), released);
}

TEST_F(ScrollFixture, InertiaRunsOnUnscaledTimeSoListsScrollWhilePaused) {
    auto stopHold = eng.time().Hold("test");
    // The speed is given directly, so no finger is involved; a positive y moves the content
    // upwards.
    scroll->SetVelocity({0, 600});
    float before = ContentTop();
    eng.Step(kFrame);
    // Game time is held, so this movement can only come from the unscaled clock.
    EXPECT_GT(ContentTop(), before);
}

TEST_F(ScrollFixture, RowsOutsideTheViewportAreNeitherHitNorDrawnOutsideIt) {
    // Row 5 lies from 0 to 100 in canvas units: under the viewport's bottom edge.
    engine::Rect row5 = rows[5]->gameObject()->GetComponent<engine::RectTransform>()->GetRect();
    ASSERT_LT(row5.y + row5.height, 100.5f);
    Vec2 below = ScreenOf(eng, {300, 50});
    EXPECT_EQ(eng.ui().Raycast(eng.world(), below), nullptr);
    Tap(eng, below);
    EXPECT_EQ(rowClicks[5], 0);

    // Half of row 3 shows (100..200 is inside, the viewport starts at 100).
    Tap(eng, ScreenOf(eng, {300, 150}));
    EXPECT_EQ(rowClicks[3], 1);

    // Drawing: every quad of the rows is cut to the viewport.
    engine::UiDrawList list;
    // On screen the viewport runs from y = 1420 to 1820, because 1920 - 500 = 1420 and it is 400
    // high.
    engine::Rect view = viewport->GetScreenRect();
    list.SetClip(&view);
    list.AddTexture(7, {150, 1500, 100, 400}, engine::Color::White());  // sticks out below
    ASSERT_EQ(list.Quads().size(), 1u);
    const auto& q = list.Quads()[0];
    // Corner 2 is on the quad's lower edge. The quad wanted to reach 1900 and is cut at 1820, so
    // its v there is (1820 - 1500) / 400 = 0.8 and not 1.
    EXPECT_FLOAT_EQ(q.v[2].y, view.y + view.height);
    EXPECT_NEAR(q.v[2].v, (view.y + view.height - 1500) / 400, 1e-5f) << "the texture is cut, not squeezed";
    list.AddTexture(7, {150, 1900, 100, 10}, engine::Color::White());  // wholly outside
    // The second quad starts at 1900, below the cut at 1820, so it is dropped and the count stays
    // at 1.
    EXPECT_EQ(list.Quads().size(), 1u);
}

TEST_F(ScrollFixture, AViewportInsideTheScrollViewIsWhatClipsAndBoundsTheContent) {
    // A viewport 20 inside the frame on every side; the content moves into it.
    auto* inner = MakeRect(eng, viewport->gameObject(), "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -40});
    // The content is anchored to its parent's top, so moving it under the inner viewport brings
    // its top to 500 - 20 = 480.
    content->gameObject()->SetParent(inner->gameObject(), false);
    scroll->viewport = inner;
    eng.Step(kFrame);
    EXPECT_NEAR(ContentTop(), 480.f, 0.01f) << "the content starts at the viewport's top";
    // Just inside the frame but outside the viewport: the frame's own image, not a row.
    auto* hit = eng.ui().Raycast(eng.world(), ScreenOf(eng, {300, 490}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), viewport->gameObject());
    // The drag of 800 is longer than the list can travel. The inner viewport is 360 high, so 1000
    // - 360 = 640 is left, and 480 + 640 = 1120.
    Drag({300, 300}, {300, 1100}, 8);
    EXPECT_NEAR(ContentTop(), 120.f + 1000.f, 0.01f) << "it stops with its end at the viewport's bottom";
    Up(eng, ScreenOf(eng, {300, 1100}));
}

TEST_F(ScrollFixture, DraggingARowScrollsAndDoesNotClickIt) {
    // The press lands on row 0, which covers 400 to 500, and the row moves up by 100 along with
    // the finger. The scroll view has to take the press over from the row's button.
    Drag({300, 450}, {300, 550}, 5);
    EXPECT_NEAR(ContentTop(), 600.f, 0.01f);
    Up(eng, ScreenOf(eng, {300, 550}));
    for (int c : rowClicks) EXPECT_EQ(c, 0);
    EXPECT_FALSE(rows[0]->isPressed());
}

struct LayoutCase {
    const char* name;
    engine::UiLayoutKind kind;
    bool controlChildSize, fitContent;
    // 0 lets a grid choose the number of columns from its width.
    int columns;
    // Listed in the order of the active children only.
    std::vector<engine::Rect> expected;  // children, in canvas units
    Vec2 groupSize;
    // 0 packs a row from the left and 0.5 centres it. It comes last with a default so that the
    // other cases can leave it out.
    float childAlignment = 0.f;
};

TEST(UiLayoutGroup, PlacesChildrenInRowsColumnsAndGrids) {
    // A 600 x 400 group at (0, 0), padding 10 left, 20 bottom, 30 right, 40 top, spacing 5;
    // three children of 100 x 50 and an inactive one that takes no room.
    const LayoutCase cases[] = {
        {"column",
         engine::UiLayoutKind::Vertical,
         false,
         false,
         0,
         {{10, 310, 100, 50}, {10, 255, 100, 50}, {10, 200, 100, 50}},
         {600, 400}},
        {"column, children stretched across",
         engine::UiLayoutKind::Vertical,
         true,
         false,
         0,
         {{10, 310, 560, 50}, {10, 255, 560, 50}, {10, 200, 560, 50}},
         {600, 400}},
        {"column fitting its content (grows downwards from its top)",
         engine::UiLayoutKind::Vertical,
         false,
         true,
         0,
         {{10, 310, 100, 50}, {10, 255, 100, 50}, {10, 200, 100, 50}},
         {600, 220}},
        {"row",
         engine::UiLayoutKind::Horizontal,
         false,
         false,
         0,
         {{10, 310, 100, 50}, {115, 310, 100, 50}, {220, 310, 100, 50}},
         {600, 400}},
        {"grid of two columns of 120 x 60 cells",
         engine::UiLayoutKind::Grid,
         false,
         false,
         2,
         {{10, 300, 120, 60}, {138, 300, 120, 60}, {10, 236, 120, 60}},
         {600, 400}},
        {"grid of as many as fit",
         engine::UiLayoutKind::Grid,
         false,
         false,
         0,
         {{10, 300, 120, 60}, {138, 300, 120, 60}, {266, 300, 120, 60}},
         {600, 400}},
        {"grid of two columns, each row centred (the short last one too)",
         engine::UiLayoutKind::Grid,
         false,
         false,
         2,
         {{166, 300, 120, 60}, {294, 300, 120, 60}, {230, 236, 120, 60}},
         {600, 400},
         0.5f},
    };
    for (const LayoutCase& c : cases) {
        engine::Engine eng;
        auto* canvas = MakeCanvas(eng, "Canvas");
        // Pivot at the top, so fitting the content keeps the top edge where it is.
        auto* group = MakeRect(eng, canvas, "Group", {0, 0}, {0, 0}, {0, 1}, {0, 400}, {600, 400});
        auto* g = group->gameObject()->AddComponent<engine::UiLayoutGroup>();
        g->kind = c.kind;
        // The content area is 560 wide and its top is at 400 - 40 = 360. The first child of a
        // column therefore has y = 360 - 50 = 310, and the next one 310 - 5 - 50 = 255.
        g->padding = {10, 20, 30, 40};
        g->spacing = 5;
        g->cellSize = {120, 60};
        // Grids use this gap and not spacing: the second cell starts at 10 + 120 + 8 = 138, and
        // the second row at 300 - 4 - 60 = 236.
        g->gridSpacing = {8, 4};
        // With 0 columns, four cells would need 4 x 120 + 3 x 8 = 504 of the 560, so all three
        // children share one row.
        g->columns = c.columns;
        g->controlChildSize = c.controlChildSize;
        // The fitted height is the padding plus the children and gaps: 40 + 3 x 50 + 2 x 5 + 20 =
        // 220.
        g->fitContent = c.fitContent;
        // Each row is centred by its own width. Two cells take 248, leaving (560 - 248) / 2 = 156
        // on the left, so x is 166; the single last cell leaves 220, so x is 230.
        g->childAlignment = c.childAlignment;
        std::vector<engine::RectTransform*> kids;
        for (int i = 0; i < 4; ++i)
            kids.push_back(MakeBox(eng, group->gameObject(), "Child" + std::to_string(i), {0, 0}, {100, 50}));
        kids[2]->gameObject()->SetActive(false);
        // Drops the inactive child from the list so that the remaining indices line up with the
        // expected rectangles.
        kids.erase(kids.begin() + 2);
        eng.Step(kFrame);
        for (size_t i = 0; i < kids.size(); ++i) {
            engine::Rect r = kids[i]->GetRect();
            EXPECT_NEAR(r.x, c.expected[i].x, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(r.y, c.expected[i].y, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(r.width, c.expected[i].width, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(r.height, c.expected[i].height, 0.01f) << c.name << " child " << i;
        }
        EXPECT_EQ(group->rectSize(), c.groupSize) << c.name;
    }
}

}  // namespace

namespace {

TEST(UiLayoutGroup, NestedGroupsSettleInOneLayoutPass) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    // A 400-wide column holding a section that fits its two 50-high rows, then a footer.
    auto* outer = MakeRect(eng, canvas, "Outer", {0, 0}, {0, 0}, {0, 1}, {0, 1000}, {400, 1000});
    auto* og = outer->gameObject()->AddComponent<engine::UiLayoutGroup>();
    og->controlChildSize = true;
    og->spacing = 10;
    // Its 10 x 10 size is a placeholder: the width has to come from the outer column and the
    // height from its own rows.
    auto* section = MakeBox(eng, outer->gameObject(), "Section", {0, 0}, {10, 10});
    auto* sg = section->gameObject()->AddComponent<engine::UiLayoutGroup>();
    sg->controlChildSize = true;
    sg->fitContent = true;
    auto* row1 = MakeBox(eng, section->gameObject(), "Row1", {0, 0}, {10, 50});
    MakeBox(eng, section->gameObject(), "Row2", {0, 0}, {10, 50});
    auto* footer = MakeBox(eng, outer->gameObject(), "Footer", {0, 0}, {10, 30});
    // One direct call, with no frames stepped, so a layout that needs a second pass to settle
    // fails. The widths must pass down from the column before the section's fitted height can be
    // used to place the footer.
    eng.ui().UpdateLayout(eng.world());
    // Two rows of 50 with no gap set between them give the height of 100.
    EXPECT_EQ(section->rectSize(), Vec2(400, 100));
    EXPECT_EQ(row1->rectSize(), Vec2(400, 50)) << "the rows take the width the column gave the section";
    engine::Rect f = footer->GetRect();
    // The footer's top edge is at 890: the section takes 100 from the top at 1000, then comes the
    // gap of 10.
    EXPECT_FLOAT_EQ(f.y + f.height, 1000.f - 100.f - 10.f) << "the footer follows the fitted section";
}

}  // namespace
