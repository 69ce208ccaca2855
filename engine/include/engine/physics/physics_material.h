// How a body's box behaves in contact: mass per square point, bounce and grip. Chipmunk combines
// two touching boxes' restitution and friction by multiplying them.
#pragma once

namespace engine {

struct PhysicsMaterial {
    /// Mass per square point; the box's mass is density × area.
    float density = 1.f;
    /// Bounce: 0 none, 1 keeps the whole speed.
    float restitution = 0.f;
    /// Coulomb friction coefficient.
    float friction = 0.5f;
};

}  // namespace engine
