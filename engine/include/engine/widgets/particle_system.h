// A particle emitter: up to a fixed number of live particles, emitted at a rate or all at once,
// each with a life, colour and size that move from start to end values, a speed and angle, and a
// shared gravity. Particles draw as quads, textured when a picture is set. When the emitter moves,
// free particles stay where they were born (a moving emitter leaves a trail) while relative ones
// move with it. With auto-remove, the emitter leaves its parent once it has stopped and its last
// particle has died.
#pragma once

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    enum class PositionType { Free, Relative };

    /// Runs until stopped.
    static constexpr float kDurationInfinity = -1.f;
    /// As an emission rate: the whole particle count is emitted in the first frame.
    static constexpr float kEmitAllAtOnce = std::numeric_limits<float>::infinity();

    /// An emitter for at most `totalParticles` live particles; emits at totalParticles / life per
    /// second until another rate is set.
    static ParticleSystem* createWithTotalParticles(unsigned totalParticles);

    /// Most particles alive at once; live ones beyond a smaller count are dropped.
    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return totalParticles_; }
    /// Particles per second, or kEmitAllAtOnce.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const;
    /// Seconds of emission, or kDurationInfinity.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }

    /// Seconds each particle lives, and the ± variance below.
    void setLife(float seconds) { life_ = seconds; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    /// Colours at birth and at death, each with a ± variance per channel.
    void setStartColor(const Color4B& color) { startColor_ = color; }
    void setStartColorVar(const Color4B& variance) { startColorVar_ = variance; }
    void setEndColor(const Color4B& color) { endColor_ = color; }
    void setEndColorVar(const Color4B& variance) { endColorVar_ = variance; }
    /// Sizes in points (side of the square quad).
    void setStartSize(float points) { startSize_ = points; }
    void setStartSizeVar(float points) { startSizeVar_ = points; }
    void setEndSize(float points) { endSize_ = points; }
    void setEndSizeVar(float points) { endSizeVar_ = points; }
    /// Points per second.
    void setSpeed(float speed) { speed_ = speed; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    /// Direction of travel in degrees, counter-clockwise from +x.
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    /// Points per second squared, applied to every particle.
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    /// Free (the default) or relative to the emitter.
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    /// Particles start within ± this of the emitter's origin.
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    /// The picture each particle shows; none draws plain coloured squares.
    void setTexture(Texture2D* texture) { texture_ = texture; }
    /// The picture at `path`, through the texture cache (which reports a missing one).
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Premultiplied alpha by default, as pictures are stored.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    /// Removes the emitter from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }

    /// Starts emitting again from the beginning, keeping live particles.
    void resetSystem();
    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// True while still emitting.
    bool isActive() const { return active_; }
    /// Particles alive now.
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }

    /// Emits, moves and ages the particles; scheduled every frame while running.
    void update(float dt) override;
    /// One quad per live particle.
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;
    /// Set-up after allocation.
    bool initWithTotalParticles(unsigned totalParticles);

  protected:
    ParticleSystem() = default;

  private:
    struct Particle {
        Vec2 position;        ///< in the emitter's space as it was at birth
        Vec2 emitterAtBirth;  ///< the emitter's position in its parent then
        Vec2 velocity;
        float colour[4];
        float colourDelta[4];
        float size;
        float sizeDelta;
        float timeToLive;
    };

    /// False when the particle would have no life.
    bool emitParticle();
    float vary(float base, float variance);

    unsigned totalParticles_ = 0;
    float emissionRate_ = 0.f;  ///< 0: derived from count and life
    float duration_ = kDurationInfinity;
    float life_ = 1.f, lifeVar_ = 0.f;
    Color4B startColor_{255, 255, 255, 255}, startColorVar_{0, 0, 0, 0};
    Color4B endColor_{255, 255, 255, 0}, endColorVar_{0, 0, 0, 0};
    float startSize_ = 10.f, startSizeVar_ = 0.f, endSize_ = 10.f, endSizeVar_ = 0.f;
    float speed_ = 0.f, speedVar_ = 0.f, angle_ = 90.f, angleVar_ = 0.f;
    Vec2 gravity_, posVar_;
    PositionType positionType_ = PositionType::Free;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    bool autoRemoveOnFinish_ = false;

    bool active_ = true;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
};

}  // namespace engine
