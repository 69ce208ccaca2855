// Placeholder bodies so the engine links; the action manager proper replaces this file.
#include "engine/actions/action_manager.h"

namespace engine {
struct ActionManager::Impl {};
ActionManager::ActionManager() : impl_(new Impl) {}
ActionManager::~ActionManager() { delete impl_; }
void ActionManager::addAction(Action*, Node*, bool) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeActionByTag(int, Node*) {}
void ActionManager::removeAllActionsFromTarget(Node*) {}
Action* ActionManager::getActionByTag(int, const Node*) const { return nullptr; }
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node*) const { return 0; }
void ActionManager::pauseTarget(Node*) {}
void ActionManager::resumeTarget(Node*) {}
void ActionManager::update(float) {}
void ActionManager::removeAllActions() {}
}  // namespace engine
