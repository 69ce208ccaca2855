// What a listener's handler receives besides the touches or text: the node the listener belongs
// to, and a way to keep the event from the listeners that would be asked after it.
#pragma once

namespace engine {

class Node;

class Event {
  public:
    explicit Event(Node* currentTarget) : currentTarget_(currentTarget) {}

    /// The node of the listener being called; none for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    /// No further listener hears of this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Node* currentTarget_;
    bool stopped_ = false;
};

}  // namespace engine
