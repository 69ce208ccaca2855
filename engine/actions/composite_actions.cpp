/*
 * Builds actions out of other actions: one after another, side by side, a counted number of times
 * or without end. A composite retains its parts, binds them to its own node and drives them itself
 * through startWithTarget, update and stop; they are not added to the action manager. A part that
 * runs to its end gets update(1.0) before it is stopped, even when one long frame skips right over
 * it.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Nulls are dropped, so later loops need no check. Each entry takes its own reference, two for an
// action listed twice, and releaseAll gives them back.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            action->retain();
            kept.push_back(action);
        }
    }
    return kept;
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        action->release();
    }
}

// Seconds from the start to where each part starts (or, with `atEnd`, ends), summed in double
// so that long chains stay exact.
std::vector<double> partTimes(const std::vector<FiniteTimeAction*>& actions, bool atEnd) {
    std::vector<double> times;
    double time = 0.0;
    for (const FiniteTimeAction* action : actions) {
        const double start = time;
        time += action->getDuration();
        // Durations 1, 2 and 0.5 give starts 0, 1, 3 and ends 1, 3, 3.5.
        times.push_back(atEnd ? time : start);
    }
    return times;
}

// Progress of a part, kept within 0..1 against rounding.
double partProgress(double timeIntoPart, double partDuration) {
    // Callers send parts without duration straight to 1 instead, which keeps this division from
    // meeting zero.
    return std::clamp(timeIntoPart / partDuration, 0.0, 1.0);
}

float longest(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.f;
    for (const FiniteTimeAction* action : actions) {
        // Spawn passes its caller's unfiltered list here, which may still hold nulls.
        if (action != nullptr) {
            duration = std::max(duration, action->getDuration());
        }
    }
    return duration;
}

// Stops a part that is still bound to its node.
void stopIfRunning(Action* action) {
    if (action->getTarget() != nullptr) {
        action->stop();
    }
}

}  // namespace

// A part's handler may stop the whole composite (say, by cleaning up the node); every loop below
// then returns at once, as target_ is gone.

// --- Sequence -------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return detail::autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(0.f),
      actions_(retainAll(actions)),
      starts_(partTimes(actions_, false)),
      ends_(partTimes(actions_, true)) {
    // Set here because the base is constructed before ends_ exists.
    setDuration(ends_.empty() ? 0.f : static_cast<float>(ends_.back()));
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the position in the list is reset. update() starts each part when its turn comes, so
    // the part reads the node's state as the one before left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current part can need stopping: earlier ones were stopped as they finished, later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) {
        stopIfRunning(actions_[current_]);
    }
    ActionInterval::stop();
}

void Sequence::update(double progress) {
    const double time = progress * getDuration();
    // One long frame may finish several parts. With two parts of 1 second and time 1.5, the first
    // gets 1.0, then the second starts and gets 0.5.
    while (current_ < actions_.size() && target_ != nullptr) {
        FiniteTimeAction* part = actions_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        // The test on progress completes the last part even if rounding leaves time just short of
        // its end.
        const bool partDone = progress >= 1.0 || time >= ends_[current_];
        if (!partDone) {
            part->update(partProgress(time - starts_[current_], part->getDuration()));
            return;
        }
        part->update(1.0);
        if (target_ == nullptr) {
            return;
        }
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// --- Spawn ----------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return detail::autoreleased(new Spawn(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longest(actions)), actions_(retainAll(actions)), finished_(actions_.size()) {}

Spawn::~Spawn() {
    releaseAll(actions_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The parts start together, so each records the node's state before any of them is updated.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        finished_[i] = false;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            stopIfRunning(actions_[i]);
        }
    }
    ActionInterval::stop();
}

void Spawn::update(double progress) {
    const double time = progress * getDuration();
    for (std::size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* part = actions_[i];
        const double duration = part->getDuration();
        // Each part keeps its own pace: with parts of 1 and 4 seconds, at time 2 the first has
        // finished and the second is at 0.5.
        const double reached =
            progress >= 1.0 || duration <= 0.0 ? 1.0 : partProgress(time, duration);
        part->update(reached);
        // If the update stopped the spawn, stop() has already dealt with this part.
        if (reached >= 1.0 && target_ != nullptr) {
            part->stop();
            finished_[i] = true;
        }
    }
}

// --- Repeat ---------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action == nullptr ? nullptr : detail::autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      action_(action),
      times_(times) {
    action_->retain();
}

Repeat::~Repeat() {
    action_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero times the part is never started, and stop() and update() leave it alone too.
    if (times_ > 0) {
        action_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (completed_ < times_) {
        stopIfRunning(action_);
    }
    ActionInterval::stop();
}

void Repeat::update(double progress) {
    const double round = action_->getDuration();
    const double time = progress * getDuration();
    // Rounds that should be complete by now: with 3 rounds of 2 seconds, time 5 gives floor(2.5) =
    // 2, and the third is then at 0.5. At the end, or for a part without duration, all are due.
    unsigned due = times_;
    if (progress < 1.0 && round > 0.0) {
        due = static_cast<unsigned>(std::min<double>(times_, std::floor(time / round)));
    }
    while (completed_ < due) {
        action_->update(1.0);
        if (target_ == nullptr) {
            return;
        }
        action_->stop();
        // Restarting lets the part record the node's state afresh; after the last round it stays
        // stopped.
        if (++completed_ < times_) {
            action_->startWithTarget(target_);
        }
    }
    if (completed_ < times_) {
        action_->update(partProgress(time - completed_ * round, round));
    }
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action == nullptr ? nullptr : detail::autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : action_(action) {
    action_->retain();
}

RepeatForever::~RepeatForever() {
    action_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsedInRound_ = 0.0;
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    stopIfRunning(action_);
    Action::stop();
}

// Overrides step() itself, as an endless action has no total duration to measure progress against.
void RepeatForever::step(float dt) {
    const double round = action_->getDuration();
    elapsedInRound_ += dt;
    // A part without duration runs once a frame; otherwise as many rounds as the time covers.
    bool roundEnded = round <= 0.0 || elapsedInRound_ >= round;
    while (roundEnded) {
        action_->update(1.0);
        if (target_ == nullptr) {
            return;
        }
        action_->stop();
        action_->startWithTarget(target_);
        // Time cannot use up a round without length, so the loop would never end without this
        // return.
        if (round <= 0.0) {
            elapsedInRound_ = 0.0;
            return;
        }
        // The excess carries over: with rounds of 1 second and 2.5 elapsed, two rounds end and the
        // new one is updated to 0.5.
        elapsedInRound_ -= round;
        roundEnded = elapsedInRound_ >= round;
    }
    action_->update(partProgress(elapsedInRound_, round));
}

}  // namespace engine
