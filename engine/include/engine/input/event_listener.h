// Listeners hold the handlers the event dispatcher calls. Make one with create(), set its
// handlers, and register it with the dispatcher, either with a node (asked front-most first) or
// with a fixed priority. The dispatcher retains it until it is removed or its node is cleaned up.
//
// One-by-one touch listeners see each finger alone: a finger is theirs only if onTouchBegan
// returns true, and only then do they hear of its moves and its end; a swallowing listener keeps
// a finger it claimed from every listener asked after it. All-at-once listeners get every finger
// of an event that no one-by-one listener swallowed, as one list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/touch.h"

namespace engine {

class Event;
class Node;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, TextInput };

    Type getType() const { return type_; }
    /// A disabled listener is skipped but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True between registration and removal.
    bool isRegistered() const { return registered_; }
    /// The node of a scene-graph listener; none for a fixed-priority one.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;  // its node is off the running scene
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    /// A claimed finger is not offered to the listeners asked after this one.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    /// Return true to claim the finger.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

class EventListenerTouchAllAtOnce : public EventListener {
  public:
    static EventListenerTouchAllAtOnce* create();

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

  private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

/// Typing for text fields: committed text (UTF-8), the delete-back key and the return key.
class EventListenerTextInput : public EventListener {
  public:
    static EventListenerTextInput* create();

    std::function<void(const std::string&, Event*)> onTextInput;
    std::function<void(Event*)> onBackspace;
    std::function<void(Event*)> onReturn;

  private:
    EventListenerTextInput() : EventListener(Type::TextInput) {}
};

}  // namespace engine
