// Runs the actions of every node. The director ticks it once a frame after the scheduler.
// The manager retains each action and its node while the action runs; a node's actions pause
// when it leaves the running scene and stop for good when it is cleaned up. Actions may add or
// remove actions (their own included) while the manager is stepping them.
#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Retains the action and starts it on `target`; `paused` applies when the node has no
    /// running actions yet, otherwise the node's current pause state holds. An action that is
    /// running already (here or inside another action) is left alone.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and releases the action.
    void removeAction(Action* action);
    /// Stops the first action of `target` with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Actions of every node.
    std::size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// Steps every running action of every unpaused node by dt seconds.
    void update(float dt);
    void removeAllActions();

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
