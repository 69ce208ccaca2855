/*
 * Checks a particle emitter by the number of live particles and by the quads it draws. Some tests
 * call update by hand, which gives exact control over the emitter's time; the removal test runs
 * whole frames, since there the emitter has to be stepped as part of a scene. Drawing is checked
 * by visiting the emitter with a local queue and working out a particle's centre and size from
 * opposite corners of its quad.
 */
#include "engine/widgets/particle_system.h"

#include <gtest/gtest.h>

#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"
#include "tests/support/solid_picture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public stackvale::test::EngineTest {
  protected:
    /// Steps the emitter by hand in frames of 1/60 s.
    static void step(ParticleSystem* system, float seconds) {
        // The added 0.5 rounds to the nearest frame, so a product slightly below a whole number
        // does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
            system->update(1.f / 60.f);
        }
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheTotal) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(25);
    // The life is longer than the 4 s stepped here, so no particle dies and the count can only
    // rise.
    system->setLife(5.f);
    system->setEmissionRate(10.f);
    step(system, 1.f);
    EXPECT_NEAR(system->getParticleCount(), 10u, 1u);
    // After 4 s the rate alone would have given 40, so the total of 25 is what stops it.
    step(system, 3.f);
    EXPECT_EQ(system->getParticleCount(), 25u);
    // The default rate keeps a full system: count / life per second.
    EXPECT_FLOAT_EQ(ParticleSystem::createWithTotalParticles(30)->getEmissionRate(), 30.f);
}

TEST_F(ParticleSystemTest, BurstEmitsEverythingOnce) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(20);
    system->setEmissionRate(ParticleSystem::kEmitAllAtOnce);
    system->setLife(0.5f);
    system->update(1.f / 60.f);
    EXPECT_EQ(system->getParticleCount(), 20u);
    // One second is twice the life, so the whole burst has died and nothing has been emitted in
    // its place.
    step(system, 1.f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // A reset is what allows the burst to happen a second time.
    system->resetSystem();
    system->update(1.f / 60.f);
    EXPECT_EQ(system->getParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, RemovesItselfOnceStoppedAndEmpty) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(scene);
        // Runs one frame so that the new scene is in place before the emitter joins it.
        runFrames(1);
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(50);
        system->setDuration(0.5f);
        system->setLife(0.25f);
        system->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(system);
        runFrames(36);  // 0.6 s: emission over, the last particles still fly
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        // 54 frames make 0.9 s, past the 0.5 + 0.25 s after which the last particle is gone.
        runFrames(18);
        // Without auto-removal the finished emitter stays in the scene.
        EXPECT_EQ(scene->getChildrenCount(), autoRemove ? 0u : 1u);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeAndGrowOverTheirLife) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
    system->setEmissionRate(ParticleSystem::kEmitAllAtOnce);
    system->setLife(2.f);
    system->setSpeed(100.f);
    system->setAngle(90.f);
    system->setGravity({0.f, -100.f});
    // Only alpha differs between the two colours, so any change in red comes from premultiplying.
    system->setStartColor({255, 0, 0, 255});
    system->setEndColor({255, 0, 0, 0});
    system->setStartSize(10.f);
    system->setEndSize(30.f);
    system->setPosition(200.f, 300.f);
    system->setTexture(
        stackvale::test::cacheSolidPicture("test/twinkle", 8, 8, {255, 255, 255, 255}));
    step(system, 1.f);

    engine::RenderQueue queue;
    system->visit(queue, engine::AffineTransform::identity());
    ASSERT_EQ(queue.vertices().size(), 4u);
    EXPECT_EQ(queue.commands()[0].texture, system->getTexture());
    const auto& v = queue.vertices();
    const float centreX = (v[0].position.x + v[3].position.x) / 2.f;
    const float centreY = (v[0].position.y + v[3].position.y) / 2.f;
    EXPECT_NEAR(centreX, 200.f, 0.01f);
    // 100 x 1 - 100 x 1 / 2 = 50. The margin of 2 covers the error of moving in steps of 1/60 s.
    EXPECT_NEAR(centreY, 300.f + 50.f, 2.f);  // v t - g t^2 / 2
    // Halfway through its life of 2 s, the size is midway between 10 and 30, and alpha midway
    // between 255 and 0.
    EXPECT_NEAR(v[3].position.x - v[0].position.x, 20.f, 0.5f);
    EXPECT_NEAR(v[0].color.a, 128, 3);
    EXPECT_NEAR(v[0].color.r, v[0].color.a, 1);  // premultiplied red
    EXPECT_EQ(v[0].color.g, 0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitter) {
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative}) {
        const bool free = type == ParticleSystem::PositionType::Free;
        SCOPED_TRACE(free ? "free" : "relative");
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
        system->setEmissionRate(ParticleSystem::kEmitAllAtOnce);
        system->setLife(5.f);
        system->setPositionType(type);
        system->setPosition(100.f, 100.f);
        // A scale other than 1 shows whether the emitter's own transform is wrongly applied to a
        // free particle's place.
        system->setScale(0.5f);
        // The particle is emitted while the emitter stands at x 100; the move to 300 comes
        // afterwards, with no further update.
        system->update(1.f / 60.f);
        system->setPosition(300.f, 100.f);
        engine::RenderQueue queue;
        system->visit(queue, engine::AffineTransform::identity());
        ASSERT_EQ(queue.vertices().size(), 4u);
        const float centreX =
            (queue.vertices()[0].position.x + queue.vertices()[3].position.x) / 2.f;
        EXPECT_NEAR(centreX, free ? 100.f : 300.f, 0.01f);
    }
}

}  // namespace
