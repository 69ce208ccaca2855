// The crane of the stacking rounds: a clamp body on a rope, a turning gear and two hands that grip
// the next floor. It shows a floor in its hands, lets it go and keeps the travel speed; the round's
// Crane owns it, adds getSprite() to the scene and moves it from edge to edge.
//
//   FloorHolder holder(unit, {8 * unit, 4 * unit}, visibleSize, groundPath);
//   scene->addChild(holder.getSprite(), 1);
//   holder.resetSpeed(0);
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/sprite.h"

class FloorHolder {
  public:
    /// Builds the crane with its gear turning, carrying nothing; velocity is 0 until resetSpeed.
    FloorHolder(float unit, const engine::Size& floorSize, const engine::Size& areaSize,
                const std::string& floorSpritePath);
    /// Takes the crane's sprites off the scene.
    ~FloorHolder();
    FloorHolder(const FloorHolder&) = delete;
    FloorHolder& operator=(const FloorHolder&) = delete;

    /// Shows a new floor in the hands and closes them on it (tighter for narrower floors).
    void putFloor(const engine::Size& floorSize, const std::string& spritePath);
    /// Lets the floor go: the hands snap open and swing back, the floor leaves the hands.
    void dropFloor();
    bool isOnCarrying() const { return onCarrying; }

    /// Where the body sits in the scene.
    engine::Vec2 getPosition() const { return body->getPosition(); }
    void setPosition(const engine::Vec2& position) { body->setPosition(position); }
    /// The body's size: 8 units wide.
    const engine::Size& getContentSize() const { return body->getContentSize(); }
    /// The body, which the scene adds, moves and stops.
    engine::Sprite* getSprite() const { return body.get(); }

    /// Starts the speed model of a width level (0 to 4) afresh.
    void resetSpeed(int level);
    /// One speed-up; the sweep time falls a step but never to half a second.
    void incrementSpeed();

    /// The visible size: its width defines the velocity, its height the rope length.
    engine::Size areaSize;
    float unit;
    /// The floor last put in the hands.
    engine::Size floorSize;
    std::string floorSpritePath;

    engine::RefPtr<engine::Sprite> body;
    engine::Sprite* gear = nullptr;
    engine::Sprite* leftHand = nullptr;
    engine::Sprite* rightHand = nullptr;
    /// The floor in the hands while carrying, otherwise none.
    engine::Sprite* floorSprite = nullptr;
    bool onCarrying = false;

    /// Seconds to cross the area's width at the start of the current level.
    float sweepTime = 0.f;
    /// Speed-ups since the last resetSpeed.
    int speedUps = 0;
    /// What each speed-up takes off the sweep time, in seconds.
    float sweepStep = 0.f;
    /// Points per second: the area's width over the current sweep time.
    float velocity = 0.f;
};
