/*
 * Emits, ages and draws short-lived coloured quads. The update method first emits new particles
 * while the system is active, then moves and retires the ones alive, so a particle born in a frame
 * is also aged by that frame. The emission rate, the duration and the particle limit together
 * decide how many are born, and emitCounter_ carries the state of emission between frames.
 * Stopping ends only the births. The draw method reads the particle list without changing it and
 * turns each particle into a quad.
 */
#include "engine/widgets/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_cache.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float channel(const Color4B& c, int i) {
    const uint8_t values[4] = {c.r, c.g, c.b, c.a};
    return values[i] / 255.f;
}

// The clamp must come before the cast: 1.2 would give 306, which wraps to 50 in a byte.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned totalParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
    if (!Node::init()) {
        return false;
    }
    setTotalParticles(totalParticles);
    // Seeded per emitter so that two effects started together do not look identical.
    static unsigned seed = 1;
    random_.seed(seed++);
    scheduleUpdate();
    return true;
}

// Lowering the limit drops particles from the end of the list at once. Reserving the full count
// means that emission up to the limit does not reallocate.
void ParticleSystem::setTotalParticles(unsigned count) {
    totalParticles_ = count;
    if (particles_.size() > count) {
        particles_.resize(count);
    }
    particles_.reserve(count);
}

void ParticleSystem::setTexture(const std::string& path) {
    texture_ = TextureCache::getInstance()->addImage(path);
}

// A rate set by hand wins. Otherwise the rate is what keeps the system full: 100 particles living
// 2 seconds give 50 per second.
float ParticleSystem::getEmissionRate() const {
    if (emissionRate_ > 0.f) {
        return emissionRate_;
    }
    return life_ > 0.f ? static_cast<float>(totalParticles_) / life_ : kEmitAllAtOnce;
}

// Clearing emitCounter_ also rearms the single burst in update. Particles still alive are kept.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

float ParticleSystem::vary(float base, float variance) {
    std::uniform_real_distribution<float> spread(-1.f, 1.f);
    return base + variance * spread(random_);
}

bool ParticleSystem::emitParticle() {
    Particle p{};
    p.timeToLive = std::max(0.f, vary(life_, lifeVar_));
    // Checked before anything else because the per-second deltas below divide by the lifetime.
    if (p.timeToLive <= 0.f) {
        return false;
    }
    p.position = {vary(0.f, posVar_.x), vary(0.f, posVar_.y)};
    p.emitterAtBirth = getPosition();
    const float radians = vary(angle_, angleVar_) * kPi / 180.f;
    const float speed = vary(speed_, speedVar_);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    for (int i = 0; i < 4; ++i) {
        const float start =
            std::clamp(vary(channel(startColor_, i), channel(startColorVar_, i)), 0.f, 1.f);
        const float end =
            std::clamp(vary(channel(endColor_, i), channel(endColorVar_, i)), 0.f, 1.f);
        p.colour[i] = start;
        // Change per second, so that the end value is reached as life runs out: from 1 to 0.2 over
        // 2 seconds is -0.4.
        p.colourDelta[i] = (end - start) / p.timeToLive;
    }
    p.size = std::max(0.f, vary(startSize_, startSizeVar_));
    const float endSize = std::max(0.f, vary(endSize_, endSizeVar_));
    p.sizeDelta = (endSize - p.size) / p.timeToLive;
    particles_.push_back(p);
    return true;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        const float rate = getEmissionRate();
        if (std::isinf(rate)) {
            if (emitCounter_ == 0.f) {  // one burst per start
                // A false result from emitParticle has to end the loop, since a system whose
                // particles have no life would otherwise never fill up and never leave it.
                while (particles_.size() < totalParticles_ && emitParticle()) {
                }
                emitCounter_ = 1.f;
            }
        } else {
            // Fractions carry over: at 50 per second and 0.016 s, the first frame reaches 0.8 and
            // emits none, the second reaches 1.6, emits one and keeps 0.6.
            emitCounter_ += rate * dt;
            while (emitCounter_ >= 1.f && particles_.size() < totalParticles_) {
                emitParticle();  // a particle of no life is skipped, not retried
                emitCounter_ -= 1.f;
            }
            // A full system does not save up particles for later.
            emitCounter_ = std::min(emitCounter_, 1.f);
        }
        elapsed_ += dt;
        // A negative duration emits until stopSystem is called.
        if (duration_ >= 0.f && elapsed_ >= duration_) {
            stopSystem();
        }
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap, so removal is cheap but the order changes. The
            // index stays put because this slot now holds a particle not yet aged.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        for (int c = 0; c < 4; ++c) {
            p.colour[c] += p.colourDelta[c] * dt;
        }
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent() != nullptr) {
        // Kept alive until the frame ends: the scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B& tint = getDisplayedColor();
    for (const Particle& p : particles_) {
        Vec2 centre = p.position;
        if (positionType_ == PositionType::Free && getScaleX() != 0.f && getScaleY() != 0.f) {
            const Vec2 moved = p.emitterAtBirth - getPosition();
            // Takes back the emitter's own movement since birth. The division offsets the node's
            // scale: after a move of 40 at scale 2, the centre shifts by -20.
            centre += Vec2(moved.x / getScaleX(), moved.y / getScaleY());
        }
        const float half = p.size * 0.5f;
        const float alpha = std::clamp(p.colour[3] * opacity, 0.f, 1.f);
        const Color4B colour{toByte(p.colour[0] * tint.r / 255.f * alpha),
                             toByte(p.colour[1] * tint.g / 255.f * alpha),
                             toByte(p.colour[2] * tint.b / 255.f * alpha), toByte(alpha)};
        const Vec2 corners[4] = {{centre.x - half, centre.y - half},
                                 {centre.x + half, centre.y - half},
                                 {centre.x - half, centre.y + half},
                                 {centre.x + half, centre.y + half}};
        const float us[4] = {0.f, 1.f, 0.f, 1.f};
        const float vs[4] = {1.f, 1.f, 0.f, 0.f};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            quad[i] = {nodeToWorld.apply(corners[i]), colour, us[i], vs[i]};
        }
        queue.addQuad(texture_.get(), blend_, quad);
    }
}

}  // namespace engine
