#include "stacking/double_diamond_burst.h"

#include "engine/actions/actions.h"
#include "engine/widgets/particle_system.h"

namespace {
constexpr unsigned kParticles = 800;
constexpr float kSweepSeconds = 0.5f;
constexpr int kBurstZ = 20;
}  // namespace

engine::ParticleSystem* runDoubleDiamondBurst(engine::Node* parent, const ScreenLayout& area) {
    auto* burst = engine::ParticleSystem::createWithTotalParticles(kParticles);
    burst->setTexture("twinkle.png");
    // The whole count leaves at once and lives about as long as the sweep, so the trail the
    // moving emitter leaves fades as it reaches the far side.
    burst->setEmissionRate(engine::ParticleSystem::kEmitAllAtOnce);
    burst->setDuration(0.1f);
    burst->setLife(0.5f);
    burst->setLifeVar(0.1f);
    burst->setStartColor({25, 107, 201, 255});
    burst->setEndColor({143, 214, 255, 255});
    // Small sparks, half a unit across, that shrink as they fade to the light blue.
    burst->setStartSize(0.5f * area.unit);
    burst->setStartSizeVar(0.25f * area.unit);
    burst->setEndSize(0.1f * area.unit);
    burst->setSpeed(4.f * area.unit);
    burst->setSpeedVar(2.f * area.unit);
    burst->setAngle(0.f);
    burst->setAngleVar(180.f);
    burst->setPosVar({area.unit, area.unit});
    burst->setAutoRemoveOnFinish(true);

    const float y = area.visibleOrigin.y + area.visibleSize.height - 5.f * area.unit;
    burst->setPosition(area.visibleOrigin.x + area.visibleSize.width, y);
    parent->addChild(burst, kBurstZ);
    burst->runAction(engine::MoveTo::create(kSweepSeconds, {area.visibleOrigin.x, y}));
    return burst;
}
