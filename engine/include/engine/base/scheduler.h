// Per-frame updates and interval timers, keyed by target and name. The director ticks it once a
// frame; timers are time-exact, so a timer shorter than a frame fires as often as the elapsed time
// covers. Timers of a paused target keep their state and do not run.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback(dt)` every frame for `target`; lower priority runs first.
    void scheduleUpdate(void* target, const Callback& callback, int priority, bool paused);
    void unscheduleUpdate(void* target);
    /// Replaces a timer of the same key and target.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Advances every timer by dt seconds.
    void update(float dt);
    /// Drops every timer and update (used when the director resets).
    void unscheduleAll();

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
