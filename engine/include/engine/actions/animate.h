// Frame animation: an Animation is a list of pictures shown for the same time each; Animate plays
// it on a sprite, showing picture i from i × delay seconds, and ends on the last picture. Wrap it
// in RepeatForever to loop it.
//
//   auto* flap = engine::Animation::create({"bird_0.png", "bird_1.png"}, 0.05f);
//   bird->runAction(engine::RepeatForever::create(engine::Animate::create(flap)));
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

/// Pictures (paths as the texture cache takes them) and the time each one shows.
class Animation : public Ref {
  public:
    static Animation* create(const std::vector<std::string>& framePaths, float delayPerFrame);
    const std::vector<std::string>& getFramePaths() const { return framePaths_; }
    float getDelayPerFrame() const { return delayPerFrame_; }
    /// Frames × delay.
    float getDuration() const;

  private:
    Animation(const std::vector<std::string>& framePaths, float delayPerFrame)
        : framePaths_(framePaths), delayPerFrame_(delayPerFrame) {}
    std::vector<std::string> framePaths_;
    float delayPerFrame_;
};

/// Plays an animation on a sprite; on other nodes it only takes its time.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    std::size_t shownFrame_ = 0;
    bool anyShown_ = false;
};

}  // namespace engine
