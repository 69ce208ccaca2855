// Intrusive reference counting with a per-frame autorelease pool.
// create() factories return autoreleased objects; parents retain their children; the pool is
// drained once per frame, releasing whatever nobody retained.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one owner.
    void retain() { ++referenceCount_; }
    /// Drops one owner; the object deletes itself when none is left.
    void release();
    /// Hands the creator's reference to the current pool, released when the frame ends.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    unsigned referenceCount_ = 1;
};

/// Objects waiting for the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { objects_.push_back(object); }
    /// Releases every pending object once; objects autoreleased meanwhile wait for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

/// A retained reference, for callbacks that may outlive the code that made them.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) {  // NOLINT(google-explicit-constructor)
        if (ptr_) {
            ptr_->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }
    ~RefPtr() {
        if (ptr_) {
            ptr_->release();
        }
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

  private:
    T* ptr_ = nullptr;
};

/// The create() of any node or scene type: allocates a T, runs its init with `args`, and hands it
/// to the autorelease pool; a failed init frees it and gives nullptr.
template <typename T, typename... Args>
T* create(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();  // the only owner, so this frees it
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
