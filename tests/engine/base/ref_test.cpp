/*
 * Checks who owns a node made by engine::create, by counting destructor calls before and after the
 * autorelease pool is drained.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/support/headless_env.h"

namespace {

/// A node type whose set-up succeeds or fails on request and which counts its own deaths.
class Probe : public engine::Node {
  public:
    ~Probe() override { ++destroyed; }
    bool init(bool succeed) { return succeed; }
    // Static, because it is read after the counted objects are gone.
    static int destroyed;
};
int Probe::destroyed = 0;

class CreateTest : public stackvale::test::EngineTest {};

TEST_F(CreateTest, ASuccessfulSetUpIsAutoreleasedAndAFailedOneFreedAtOnce) {
    Probe::destroyed = 0;
    EXPECT_EQ(engine::create<Probe>(false), nullptr);
    EXPECT_EQ(Probe::destroyed, 1);

    Probe* kept = engine::create<Probe>(true);
    ASSERT_NE(kept, nullptr);
    Probe* dropped = engine::create<Probe>(true);
    ASSERT_NE(dropped, nullptr);
    kept->retain();
    // The drain gives up the pool's hold on both nodes. The dropped one dies, while the kept one
    // goes on with the single reference taken by retain.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Probe::destroyed, 2) << "the pool frees what nobody kept";
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::destroyed, 3);
}

}  // namespace
