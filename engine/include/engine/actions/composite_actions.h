// Actions made of actions. Sequence runs its parts one after another, Spawn runs them side by
// side (lasting as long as the longest), Repeat runs one part a number of times and
// RepeatForever without end. Time left over when a part ends goes to the next part, so parts
// shorter than a frame each still complete in order, with their exact end state, and a
// composite lasts exactly the sum of its parts whatever the frame rate. An action should be
// part of one composite (or run alone) at a time.
#pragma once

#include <vector>

#include "engine/actions/action.h"

namespace engine {

/// Parts one after another.
class Sequence : public ActionInterval {
  public:
    /// Empty entries are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

  private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> starts_;              // each part's start, seconds from the start
    std::vector<double> ends_;                // and its end
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Parts side by side.
class Spawn : public ActionInterval {
  public:
    /// Empty entries are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

  private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

/// One part, `times` times in a row.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

  private:
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    FiniteTimeAction* action_;  // retained
    unsigned times_;
    unsigned completed_ = 0;
};

/// One part, over and over until stopped.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

  private:
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;

    FiniteTimeAction* action_;  // retained
    double elapsedInRound_ = 0.0;
};

}  // namespace engine
