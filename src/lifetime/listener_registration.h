// A listener installed on a bridge that holds one listener at a time and deletes it when it is
// removed (the ads bridge, the online service). The registration installs it when made and takes
// it off when it ends, but only while it is still the installed one: a listener that another has
// since replaced or removed is left alone. Bridges count every change of their listener, so the
// registration can tell without comparing a pointer that may have been freed and reused.
#pragma once

#include <cstdint>
#include <utility>

/// `Slot` says how to reach one bridge: `Listener`, `install`, `remove` and `changes`.
template <typename Slot>
class ListenerRegistration {
  public:
    using Listener = typename Slot::Listener;

    /// Installs nothing.
    ListenerRegistration() = default;
    /// Installs `listener` (the bridge owns it from now on) in the place of whatever listener the
    /// bridge held, which the bridge deletes: once replaced it would have no owner left.
    explicit ListenerRegistration(Listener* listener) {
        Slot::remove();
        Slot::install(listener);
        installed_ = true;
        changes_ = Slot::changes();
    }
    ~ListenerRegistration() { release(); }

    ListenerRegistration(const ListenerRegistration&) = delete;
    ListenerRegistration& operator=(const ListenerRegistration&) = delete;
    ListenerRegistration(ListenerRegistration&& other) noexcept
        : installed_(std::exchange(other.installed_, false)), changes_(other.changes_) {}
    ListenerRegistration& operator=(ListenerRegistration&& other) noexcept {
        if (this != &other) {
            release();
            installed_ = std::exchange(other.installed_, false);
            changes_ = other.changes_;
        }
        return *this;
    }

    /// True while the listener is still the one the bridge holds.
    bool isInstalled() const { return installed_ && Slot::changes() == changes_; }
    /// Removes (and so deletes) the listener if it is still the installed one; later calls and
    /// the end of the registration do nothing.
    void release() {
        if (isInstalled()) {
            Slot::remove();
        }
        installed_ = false;
    }

  private:
    bool installed_ = false;
    std::uint64_t changes_ = 0;
};
