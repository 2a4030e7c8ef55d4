// Trails behind bullets and one-off particle bursts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/Animation/ParticleBurst.h"
#include "engine/Animation/TrailRenderer.h"
#include "engine/Animation/AnimationComponents.h"
#include "engine/Core/Random.h"
#include "engine/Scene/Template.h"

using namespace engine;
using animtest::kStep;
using animtest::Steps;

namespace {

// ---------------------------------------------------------------- trails

class TrailTest : public ::testing::Test {
protected:
    // Lifetime and step are both binary fractions, so a point's age reaches 0.25 exactly on the
    // fourth step after it was laid. The widths 0.2 at the head and 0 at the tail let pieces be
    // told apart by width.
    TrailRenderer* Make() {
        obj = eng.world().CreateObject("Bullet");
        auto* t = obj->AddComponent<TrailRenderer>();
        t->time = 0.25f;  // four steps
        t->minDistance = 0.05f;
        t->startWidth = 0.2f;
        t->endWidth = 0.f;
        return t;
    }
    // Moves 0.1 to the right before each step.
    void Fly(int steps) {
        // The move comes before the step, so the point laid in a step is at the object's new
        // position with age 0.
        for (int i = 0; i < steps; ++i) {
            obj->SetPosition(obj->position() + Vec2{0.1f, 0.f});
            eng.Step(kStep);
        }
    }

    Engine eng;
    GameObject* obj = nullptr;
};

TEST_F(TrailTest, FollowsAMovingObjectThinningAndFadingTowardsItsTail) {
    auto* t = Make();
    Fly(10);
    // A point lives while younger than 0.25 s: this step's and the three before it.
    ASSERT_EQ(t->Points().size(), 4u);
    // Points run from oldest to newest. After ten moves the object is at 1.0, and the four living
    // points are at 0.7, 0.8, 0.9 and 1.0.
    EXPECT_NEAR(t->Points().front().position.x, 0.7f, 1e-5f);
    EXPECT_NEAR(t->Points().back().position.x, 1.0f, 1e-5f);
    // Three steps old: 3 x 0.0625. The point at 0.6 has just reached 0.25 and is gone.
    EXPECT_FLOAT_EQ(t->Points().front().age, 0.1875f);
    std::vector<TrailRenderer::Piece> pieces;
    t->BuildPieces(pieces);
    ASSERT_EQ(pieces.size(), 3u);
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_LT(pieces[i - 1].color.a, pieces[i].color.a) << "older pieces are fainter";
        // Corners 0 and 1 are the older end of a piece, 2 and 3 the newer one. Comparing the same
        // end of neighbours shows the width growing towards the head.
        float olderWidth = Vec2::Distance(pieces[i - 1].corners[0], pieces[i - 1].corners[1]);
        float newerWidth = Vec2::Distance(pieces[i].corners[0], pieces[i].corners[1]);
        EXPECT_LT(olderWidth, newerWidth);
    }
    // The newest end is full width, centred on the path.
    const auto& head = pieces.back();
    EXPECT_NEAR(Vec2::Distance(head.corners[2], head.corners[3]), 0.2f, 1e-5f);
    EXPECT_NEAR((head.corners[2].y + head.corners[3].y) * 0.5f, 0.f, 1e-6f);
    EXPECT_NEAR(head.corners[2].x, 1.0f, 1e-5f);
}

TEST_F(TrailTest, IsIdleOnceTheLastPointHasAgedAwayAfterTheObjectStops) {
    auto* t = Make();
    Fly(6);
    // The last point was laid in the sixth step with age 0, so after three more it is 0.1875 s old
    // and still there; the fourth takes it to 0.25.
    Steps(eng, 3);
    EXPECT_FALSE(t->IsIdle());
    EXPECT_EQ(t->Points().size(), 1u);
    eng.Step(kStep);
    EXPECT_TRUE(t->IsIdle());
    // Standing still covers no distance, so no new point is laid even though the trail is empty.
    Steps(eng, 10);
    EXPECT_TRUE(t->IsIdle()) << "an object standing still leaves no trail";
    std::vector<TrailRenderer::Piece> pieces;
    t->BuildPieces(pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST_F(TrailTest, EnablingStartsAFreshTrailWhereverTheObjectIsThen) {
    auto* t = Make();
    Fly(5);
    obj->SetActive(false);
    obj->SetPosition({20, 20});  // back to the pool and out again somewhere else
    obj->SetActive(true);
    EXPECT_TRUE(t->IsIdle());
    eng.Step(kStep);
    // The first step after a fresh start lays a point where the object is, though it has not moved
    // since. A single point shows that no ribbon reaches back to the old place.
    ASSERT_EQ(t->Points().size(), 1u);
    EXPECT_EQ(t->Points().front().position, (Vec2{20, 20}));
    // A jump without a pool trip: Clear does the same.
    Fly(3);
    t->Clear();
    // Clear comes before the jump, so the next step begins a new trail here with nothing left from
    // the old position.
    obj->SetPosition({-5, 0});
    eng.Step(kStep);
    ASSERT_EQ(t->Points().size(), 1u);
    EXPECT_EQ(t->Points().front().position, (Vec2{-5, 0}));
}

TEST_F(TrailTest, SettingsShapeWhatIsKept) {
    struct Case {
        const char* what;
        float step;  // moved per frame
        bool dots;
        bool emitting;
        int maxPoints;
        size_t points;
        size_t pieces;
    };
    // At 0.03 a step, one step is below the 0.05 minimum and two make 0.06, so a point is laid
    // every other step, and after ten steps two are younger than 0.25 s. The stretch from the
    // newer one to the object is the second piece. At 0.1 a step the newest point is at the object
    // itself, so a ribbon has one piece fewer than points.
    const Case cases[] = {
        {"ribbon", 0.1f, false, true, 48, 4, 3},
        {"dots", 0.1f, true, true, 48, 4, 4},
        {"slower than minDistance: every other step", 0.03f, false, true, 48, 2, 2},  // plus the live head
        {"capped", 0.1f, false, true, 2, 2, 1},
        {"not emitting", 0.1f, false, false, 48, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* t = Make();
        t->dots = c.dots;
        t->emitting = c.emitting;
        t->maxPoints = c.maxPoints;
        for (int i = 0; i < 10; ++i) {
            obj->SetPosition(obj->position() + Vec2{c.step, 0.f});
            eng.Step(kStep);
        }
        EXPECT_EQ(t->Points().size(), c.points);
        std::vector<TrailRenderer::Piece> pieces;
        t->BuildPieces(pieces);
        EXPECT_EQ(pieces.size(), c.pieces);
        if (c.dots && !pieces.empty()) {
            // A dot is a square of the width of its age, centred on its point.
            const auto& p = pieces.back();
            // The newest dot has age 0, so its side is the full startWidth.
            EXPECT_NEAR(p.corners[1].x - p.corners[0].x, 0.2f, 1e-5f);
            EXPECT_NEAR((p.corners[0].x + p.corners[1].x) * 0.5f, t->Points().back().position.x, 1e-5f);
        }
        eng.world().Destroy(obj);
        eng.Step(0.f);
    }
}

// ---------------------------------------------------------------- bursts

ParticleBurst* MakeBurst(Engine& eng, Vec2 at = {}, float rotation = 0.f) {
    GameObject* o = eng.world().CreateObject("Boom");
    o->SetPosition(at);
    o->SetRotation(rotation);
    o->SetActive(false);  // set up like a pooled effect, then shown
    auto* b = o->AddComponent<ParticleBurst>();
    // The object is inactive here, so these fields, and those a test changes afterwards, are in
    // place before SetActive(true) starts the burst.
    b->count = 10;
    b->speedMin = 1.f;
    b->speedMax = 2.f;
    b->lifetimeMin = 0.25f;
    b->lifetimeMax = 0.5f;
    b->startSize = 0.4f;
    b->endSize = 0.f;
    b->startColor = {1.f, 0.8f, 0.2f, 1.f};
    b->endColor = {1.f, 0.2f, 0.f, 0.f};
    return b;
}

TEST(ParticleBurstTest, BurstsOnceAndIsIdleAfterItsLongestLife) {
    Engine eng;
    auto* b = MakeBurst(eng);
    int finished = 0;
    b->onFinished = [&] { ++finished; };
    b->deactivateWhenDone = true;
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(b->AliveCount(), 0) << "made at the next step";
    eng.Step(kStep);
    ASSERT_EQ(b->AliveCount(), 10);
    float longest = 0.f;
    for (const auto& p : b->Particles()) {
        EXPECT_GE(p.lifetime, 0.25f);
        EXPECT_LE(p.lifetime, 0.5f);
        longest = std::max(longest, p.lifetime);
    }
    // Starts at 1 because the step that made the particles also aged them.
    int steps = 1;
    // The cap of 100 ends the loop if the burst never does; the check below then fails instead of
    // the test hanging.
    while (b->IsPlaying() && steps < 100) {
        eng.Step(kStep);
        ++steps;
    }
    // The burst ends in the first step that brings its longest-lived particle to its lifetime: 0.4
    // s would be 6.4 steps, so 7.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(longest / kStep)));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "back to its pool";
    // Out of the pool again: a new burst.
    b->gameObject()->SetActive(true);
    eng.Step(kStep);
    EXPECT_EQ(b->AliveCount(), 10);
    b->Stop();
    eng.Step(kStep);
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(finished, 1) << "stopping is not finishing";
}

TEST(ParticleBurstTest, ParticlesFlyWithinTheSpreadAndSpeedAndChangeOverTheirLife) {
    Engine eng;
    auto* b = MakeBurst(eng, {3, 4}, 90.f);  // up turned a quarter left: towards -x
    // No spread, so each particle goes along the object's up direction and only the speeds differ.
    b->spread = 0.f;
    b->gameObject()->SetActive(true);
    eng.Step(kStep);
    for (const auto& p : b->Particles()) {
        float speed = p.velocity.Length();
        EXPECT_GE(speed, 1.f - 1e-5f);
        EXPECT_LE(speed, 2.f + 1e-5f);
        EXPECT_NEAR(p.velocity.y, 0.f, 1e-4f);
        EXPECT_LT(p.velocity.x, 0.f);
        EXPECT_NEAR(p.offset.x, p.velocity.x * kStep, 1e-5f) << "offsets from the object, without drag";
    }
    // A particle built by hand at half its life gives known values: size from 0.4 to 0 is 0.2,
    // green from 0.8 to 0.2 is 0.5, alpha from 1 to 0 is 0.5.
    ParticleBurst::Particle half;
    half.lifetime = 0.5f;
    half.age = 0.25f;
    EXPECT_FLOAT_EQ(b->SizeOf(half), 0.2f);
    EXPECT_FLOAT_EQ(b->ColorOf(half).g, 0.5f);
    EXPECT_FLOAT_EQ(b->ColorOf(half).a, 0.5f);

    // Drag takes speed away.
    b->drag = 4.f;
    b->Play();
    eng.Step(kStep);
    // Read after the first step, so one step of drag lies between the two readings: a factor of
    // exp(-4 x 0.0625), about 0.78. No life is under 0.25 s, so front() is still the same
    // particle.
    float first = b->Particles().front().velocity.Length();
    eng.Step(kStep);
    EXPECT_NEAR(b->Particles().front().velocity.Length(), first * std::exp(-4.f * kStep), 1e-5f);
}

// The effects of one short scene, as numbers.
std::vector<float> Scene(uint64_t seed) {
    // The seed goes into the configuration before the engine is built, so the random numbers are
    // fixed from the first draw.
    EngineConfig config;
    config.seed = seed;
    Engine eng(config);
    auto* burst = MakeBurst(eng, {1, 1});
    burst->gameObject()->SetActive(true);
    auto* bullet = eng.world().CreateObject("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    std::vector<float> out;
    for (int i = 0; i < 6; ++i) {
        bullet->SetPosition({0.15f * static_cast<float>(i), 0.05f * static_cast<float>(i * i)});
        eng.Step(kStep);
    }
    // Six steps are 0.375 s, so particles with shorter lives are gone, and the length of the
    // result can depend on the seed as well.
    for (const auto& p : burst->Particles()) out.insert(out.end(), {p.offset.x, p.offset.y, p.lifetime});
    std::vector<TrailRenderer::Piece> pieces;
    trail->BuildPieces(pieces);
    for (const auto& piece : pieces)
        for (const auto& c : piece.corners) out.insert(out.end(), {c.x, c.y});
    return out;
}

TEST(ParticleBurstTest, TheSameSeedReplaysTheSameEffects) {
    std::vector<float> a = Scene(7), b = Scene(7), c = Scene(8);
    // Two empty results would be equal too, so this has to come first. The comparison after it
    // allows no tolerance.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleBurstTest, ABurstSwitchedOffBeforeItsFirstStepDrawsNoRandomNumbers) {
    EngineConfig config;
    config.seed = 42;
    Engine eng(config);
    auto* b = MakeBurst(eng);
    b->gameObject()->SetActive(true);   // a pool warming up: made active...
    b->gameObject()->SetActive(false);  // ...and put away in the same frame
    eng.Step(kStep);
    // A new generator with the engine's seed gives the first number of the sequence. The engine's
    // next number matches it only if neither the burst nor the setup has drawn one.
    Random fresh(42);
    EXPECT_EQ(eng.random().NextU32(), fresh.NextU32());
}

// ---------------------------------------------------------------- templates

TEST(EffectsTemplateTest, TemplatesSetEveryField) {
    Engine eng;
    // The component types have to be known before a template that names them is instantiated.
    RegisterAnimationComponents(eng.components());
    // A colour has six hex digits, with two more for alpha: #ffe27a00 ends in 00, so the trail's
    // endColor.a is 0.
    eng.templates().AddFromText("Shot", R"({
      "version": 1, "name": "Shot",
      "components": [
        { "type": "TrailRenderer", "fields": { "sprite": "fx_trail", "time": 0.5, "minDistance": 0.1,
            "startWidth": 0.3, "endWidth": 0.1, "startColor": "#ffe27a", "endColor": "#ffe27a00", "dots": true,
            "emitting": false, "unscaledTime": true, "maxPoints": 9, "sortingLayer": "Bullets", "sortingOrder": 3 } },
        { "type": "ParticleBurst", "fields": { "sprite": "fx_dot", "count": 7, "speedMin": 0.5, "speedMax": 0.75,
            "lifetimeMin": 0.2, "lifetimeMax": 0.3, "startSize": 0.5, "endSize": 0.25, "startColor": "#ffffff",
            "endColor": "#ff000000", "spread": 90, "drag": 2, "playOnEnable": false, "deactivateWhenDone": true,
            "unscaledTime": true, "sortingLayer": "Effects", "visible": false } } ] })");
    GameObject* shot = eng.templates().Instantiate("Shot");
    ASSERT_NE(shot, nullptr);
    auto* t = shot->GetComponent<TrailRenderer>();
    auto* b = shot->GetComponent<ParticleBurst>();
    ASSERT_TRUE(t && b);
    EXPECT_EQ(t->sprite, "fx_trail");
    EXPECT_FLOAT_EQ(t->time, 0.5f);
    EXPECT_FLOAT_EQ(t->minDistance, 0.1f);
    EXPECT_FLOAT_EQ(t->startWidth, 0.3f);
    EXPECT_FLOAT_EQ(t->endWidth, 0.1f);
    EXPECT_FLOAT_EQ(t->endColor.a, 0.f);
    EXPECT_TRUE(t->dots && !t->emitting && t->unscaledTime);
    EXPECT_EQ(t->maxPoints, 9);
    EXPECT_EQ(t->sortingLayer, "Bullets");
    EXPECT_EQ(t->sortingOrder, 3);
    EXPECT_EQ(b->sprite, "fx_dot");
    EXPECT_EQ(b->count, 7);
    EXPECT_FLOAT_EQ(b->speedMin, 0.5f);
    EXPECT_FLOAT_EQ(b->speedMax, 0.75f);
    EXPECT_FLOAT_EQ(b->lifetimeMin, 0.2f);
    EXPECT_FLOAT_EQ(b->lifetimeMax, 0.3f);
    EXPECT_FLOAT_EQ(b->startSize, 0.5f);
    EXPECT_FLOAT_EQ(b->endSize, 0.25f);
    EXPECT_FLOAT_EQ(b->endColor.r, 1.f);
    EXPECT_FLOAT_EQ(b->spread, 90.f);
    EXPECT_FLOAT_EQ(b->drag, 2.f);
    EXPECT_TRUE(!b->playOnEnable && b->deactivateWhenDone && b->unscaledTime && !b->visible);
    EXPECT_EQ(b->sortingLayer, "Effects");
    // playOnEnable is false in the template, so creating the object is not enough to start the
    // burst.
    EXPECT_FALSE(b->IsPlaying()) << "it waits to be played";
}

}  // namespace
