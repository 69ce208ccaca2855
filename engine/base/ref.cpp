/*
 * Counts references to objects that delete themselves at zero; autorelease leaves one release to
 * the next drain.
 */
#include "engine/base/ref.h"

#include <cassert>

namespace engine {

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    // Objects autoreleased by destructors during this drain wait for the next.
    pending.swap(objects_);
    for (Ref* object : pending) {
        object->release();
    }
}

}  // namespace engine
