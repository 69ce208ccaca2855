/*
 * Calls per-frame updates and timers for targets, which are known only by address and never
 * dereferenced here. Each entry is held both in its target's record, for lookup, and in a run
 * list, for order. Removal takes it out of the record at once and marks it cancelled, and sweep
 * later clears the run list. A tick runs the updates, then the timers, then sweeps and merges what
 * was scheduled meanwhile. There is no locking, so all calls must come from one thread.
 */
#include "engine/base/scheduler.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Pause state shared by every entry of one target, so pausing is one flag flip.
struct TargetState {
    bool paused = false;
};

struct UpdateEntry {
    const void* target = nullptr;
    Scheduler::Callback callback;
    int priority = 0;
    // Grows with each scheduling, so equal priorities run in the order they were scheduled.
    uint64_t order = 0;
    // Shared ownership keeps the flag alive when the target's record is erased while a tick still
    // reads this entry.
    std::shared_ptr<TargetState> state;
    bool cancelled = false;
};

struct Timer {
    const void* target = nullptr;
    std::string key;
    Scheduler::Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    // While set, the delay and not the interval decides when the timer next fires.
    bool waitingForDelay = false;
    bool forever = false;
    unsigned repeat = 0;  // firings after the first
    unsigned timesFired = 0;
    double elapsed = 0.0;  // since the last firing (or since scheduling)
    std::shared_ptr<TargetState> state;
    bool cancelled = false;
};

// Lower priorities run first.
bool byPriority(const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
    return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
}

}  // namespace

struct Scheduler::Impl {
    struct TargetRecord {
        std::shared_ptr<TargetState> state = std::make_shared<TargetState>();
        std::shared_ptr<UpdateEntry> update;
        std::vector<std::shared_ptr<Timer>> timers;
        // A record without entries is dropped along with its pause flag, so a pause is not
        // remembered once nothing is scheduled.
        bool empty() const { return !update && timers.empty(); }
    };

    std::unordered_map<const void*, TargetRecord> targets;
    // Run order: updates by priority, then timers in the order they were scheduled. While a tick
    // runs, new entries wait in the pending lists and removals only mark entries cancelled, so
    // callbacks may schedule and unschedule anything.
    std::vector<std::shared_ptr<UpdateEntry>> updates;
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<UpdateEntry>> pendingUpdates;
    std::vector<std::shared_ptr<Timer>> pendingTimers;
    bool ticking = false;
    uint64_t nextOrder = 0;

    TargetRecord& recordFor(const void* target, bool paused) {
        auto [it, inserted] = targets.try_emplace(target);
        // Only a new record takes `paused`. A target with other entries keeps its present state,
        // so scheduling more neither pauses nor resumes it.
        if (inserted) {
            it->second.state->paused = paused;
        }
        return it->second;
    }

    void dropIfEmpty(const void* target) {
        auto it = targets.find(target);
        if (it != targets.end() && it->second.empty()) {
            targets.erase(it);
        }
    }

    void cancelUpdate(const void* target) {
        auto it = targets.find(target);
        if (it == targets.end() || !it->second.update) {
            return;
        }
        it->second.update->cancelled = true;
        it->second.update.reset();
        // During a tick, update is walking the run list and may be inside this very entry's
        // callback, so the entry must stay in place until the end.
        if (!ticking) {
            sweep();
        }
        dropIfEmpty(target);
    }

    void cancelTimer(const void* target, const std::string& key) {
        auto it = targets.find(target);
        if (it == targets.end()) {
            return;
        }
        auto& list = it->second.timers;
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const std::shared_ptr<Timer>& t) { return t->key == key; });
        if (found == list.end()) {
            return;
        }
        (*found)->cancelled = true;
        list.erase(found);
        if (!ticking) {
            sweep();
        }
        dropIfEmpty(target);
    }

    void addUpdate(std::shared_ptr<UpdateEntry> entry) {
        if (ticking) {
            pendingUpdates.push_back(std::move(entry));
            return;
        }
        // std::move is only a cast here: insert takes the pointer over after upper_bound has read
        // it.
        updates.insert(std::upper_bound(updates.begin(), updates.end(), entry, byPriority),
                       std::move(entry));
    }

    void addTimer(std::shared_ptr<Timer> timer) {
        (ticking ? pendingTimers : timers).push_back(std::move(timer));
    }

    void sweep() {
        updates.erase(std::remove_if(updates.begin(), updates.end(),
                                     [](const auto& e) { return e->cancelled; }),
                      updates.end());
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const auto& t) { return t->cancelled; }),
                     timers.end());
    }

    void mergePending() {
        // Needs ticking to be off already, or addUpdate would put the entries straight back into
        // the pending list.
        std::vector<std::shared_ptr<UpdateEntry>> newUpdates;
        newUpdates.swap(pendingUpdates);
        for (auto& entry : newUpdates) {
            // An entry can be scheduled and cancelled within the same tick; it then never reaches
            // the run list.
            if (!entry->cancelled) {
                addUpdate(std::move(entry));
            }
        }
        for (auto& timer : pendingTimers) {
            if (!timer->cancelled) {
                timers.push_back(std::move(timer));
            }
        }
        pendingTimers.clear();
    }

    // Fires the timer as often as the elapsed time covers; each firing reports the time it covers.
    void advance(Timer& timer, double dt) {
        // With an interval of 0.5, a step of 1.25 fires twice, reporting 0.5 each time, and keeps
        // 0.25 for later. With a delay of 1 before it, a step of 1.75 fires once for the delay,
        // reporting 1, then once for the interval, and keeps 0.25.
        timer.elapsed += dt;
        for (;;) {
            double due = timer.waitingForDelay ? timer.delay : timer.interval;
            const bool everyFrame = !timer.waitingForDelay && timer.interval <= 0.0;
            if (everyFrame) {
                // Without an interval the firing covers all the time gathered, which is this
                // frame's step.
                due = timer.elapsed;
            } else if (timer.elapsed < due) {
                return;
            }
            timer.elapsed -= due;
            timer.waitingForDelay = false;
            // timesFired still counts only the earlier firings: with repeat 2 it is 0, 1 and 2
            // over three firings, and the third is the last.
            const bool last = !timer.forever && timer.timesFired >= timer.repeat;
            ++timer.timesFired;
            if (last) {
                // Done before the callback, so isScheduled already answers false inside the last
                // firing, and the callback may schedule the same key anew.
                finish(timer);
            }
            // A cancelled timer stays in the run list until the tick ends, so this stays valid.
            timer.callback(static_cast<float>(due));
            // A timer without interval fires at most once a frame, the frame its delay ends too.
            if (last || timer.interval <= 0.0 || timer.cancelled || timer.state->paused) {
                if (timer.interval <= 0.0) {
                    // Time left over from the delay is dropped: with a delay of 1 and a step of
                    // 1.25 the firing reports 1, and the next frame reports only its own step.
                    timer.elapsed = 0.0;
                }
                return;
            }
        }
    }

    void finish(Timer& timer) {
        if (timer.cancelled) {
            return;
        }
        auto it = targets.find(timer.target);
        if (it != targets.end()) {
            auto& list = it->second.timers;
            // Gives up only the record's share of the timer. The run list still holds it, which
            // keeps the callback alive while it runs.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const auto& t) { return t.get() == &timer; }),
                       list.end());
            dropIfEmpty(timer.target);
        }
        timer.cancelled = true;
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() {
    delete impl_;
}

void Scheduler::scheduleUpdate(void* target, const Callback& callback, int priority, bool paused) {
    // A target has one update at most, so scheduling again replaces it. If it was the target's
    // only entry, the record goes too and the new one takes `paused` afresh.
    impl_->cancelUpdate(target);
    // Fetched after the cancel, which may have erased the record and would leave an earlier
    // reference dangling.
    auto& record = impl_->recordFor(target, paused);
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->callback = callback;
    entry->priority = priority;
    entry->order = impl_->nextOrder++;
    entry->state = record.state;
    record.update = entry;
    impl_->addUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    impl_->cancelUpdate(target);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // A key is unique within its target: scheduling it again replaces the timer and starts its
    // time and count over.
    impl_->cancelTimer(target, key);
    auto& record = impl_->recordFor(target, paused);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    // A negative interval counts as 0, which fires every frame.
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->waitingForDelay = delay > 0.f;
    timer->forever = repeat == kRepeatForever;
    timer->repeat = repeat;
    timer->state = record.state;
    record.timers.push_back(timer);
    impl_->addTimer(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    impl_->cancelTimer(target, key);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) {
        return false;
    }
    const auto& list = it->second.timers;
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) {
        return;
    }
    // Only marks the entries, as a tick may be running; their own share of the state stays valid
    // after the record is erased.
    if (it->second.update) {
        it->second.update->cancelled = true;
    }
    for (auto& timer : it->second.timers) {
        timer->cancelled = true;
    }
    impl_->targets.erase(it);
    if (!impl_->ticking) {
        impl_->sweep();
    }
}

void Scheduler::pauseTarget(void* target) {
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) {
        // Paused timers are not advanced, so they gather no time and make up no missed firings on
        // resuming. A target with nothing scheduled is left alone.
        it->second.state->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) {
        it->second.state->paused = false;
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = impl_->targets.find(target);
    return it != impl_->targets.end() && it->second.state->paused;
}

void Scheduler::update(float dt) {
    if (impl_->ticking) {
        return;  // a callback ticking the scheduler again would fire timers twice
    }
    impl_->ticking = true;
    // Entries added meanwhile sit in the pending lists, so these sizes stay valid.
    for (std::size_t i = 0; i < impl_->updates.size(); ++i) {
        UpdateEntry* entry = impl_->updates[i].get();
        // Checked right before each call, so a callback can cancel or pause entries that come
        // later in the same tick.
        if (!entry->cancelled && !entry->state->paused) {
            entry->callback(dt);
        }
    }
    for (std::size_t i = 0; i < impl_->timers.size(); ++i) {
        Timer* timer = impl_->timers[i].get();
        if (!timer->cancelled && !timer->state->paused) {
            impl_->advance(*timer, dt);
        }
    }
    // Cleared before mergePending, which relies on it. Entries scheduled during this tick first
    // run in the next one.
    impl_->ticking = false;
    impl_->sweep();
    impl_->mergePending();
}

void Scheduler::unscheduleAll() {
    auto cancelAll = [](auto& entries) {
        for (auto& entry : entries) {
            entry->cancelled = true;
        }
    };
    // Pending entries are marked too: when called from a callback, the lists stay as they are, and
    // the running tick discards the marked entries at its end.
    cancelAll(impl_->updates);
    cancelAll(impl_->timers);
    cancelAll(impl_->pendingUpdates);
    cancelAll(impl_->pendingTimers);
    impl_->targets.clear();
    if (!impl_->ticking) {
        impl_->sweep();
        impl_->pendingUpdates.clear();
        impl_->pendingTimers.clear();
    }
}

}  // namespace engine
