// Placeholder bodies so the engine links; the scheduler proper replaces this file.
#include "engine/base/scheduler.h"

namespace engine {
struct Scheduler::Impl {};
Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }
void Scheduler::scheduleUpdate(void*, const Callback&, int, bool) {}
void Scheduler::unscheduleUpdate(void*) {}
void Scheduler::schedule(const Callback&, void*, float, unsigned, float, bool, const std::string&) {}
void Scheduler::unschedule(const std::string&, void*) {}
bool Scheduler::isScheduled(const std::string&, const void*) const { return false; }
void Scheduler::unscheduleAllForTarget(void*) {}
void Scheduler::pauseTarget(void*) {}
void Scheduler::resumeTarget(void*) {}
bool Scheduler::isTargetPaused(void*) const { return false; }
void Scheduler::update(float) {}
void Scheduler::unscheduleAll() {}
}  // namespace engine
