// A steady frame of the quick game allocates nothing: while no node and no action starts or
// ends, the crane sweeping, the sky and the HUD drawn reuse what the frames before them made.
// This program counts the main thread's allocations with its own global operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/preload_list.h"
#include "engine/actions/action_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/support/quick_game_fixture.h"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

void* allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace stackvale::test {
namespace {

std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

/// What changes when something starts or ends in a frame: a node comes or goes, an action
/// starts or ends, or the crane turns at an edge (one move ends and the next starts).
struct SceneShape {
    std::size_t nodes = 0;
    std::size_t actions = 0;
    HolderMotion crane = HolderMotion::toLeft;
    bool operator==(const SceneShape& o) const {
        return nodes == o.nodes && actions == o.actions && crane == o.crane;
    }
};

SceneShape shapeOf(const GamePlayScene* game) {
    engine::Director* director = engine::Director::getInstance();
    return {countNodes(director->getRunningScene()),
            director->getActionManager()->getNumberOfRunningActions(), game->holderMotion()};
}

class SteadyFrameTest : public QuickGameTest {};

TEST_F(SteadyFrameTest, FramesWhereNothingStartsOrEndsAllocateNothing) {
    // As after the splash: every picture in memory, so no frame loads one.
    for (const std::string& picture : texturePreloadList()) {
        engine::TextureCache::getInstance()->addImage(picture);
    }
    GamePlayScene* game = startGame();
    ASSERT_NE(game, nullptr);
    driver_.enableRendering(true);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(landPerfectly());
    }
    ASSERT_TRUE(waitForFloor());
    // A sweep to both edges first, so the frame's lists have grown to what a sweep needs.
    driver_.step(300);

    constexpr int kFrames = 300;
    int steadyFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const SceneShape before = shapeOf(game);
        allocations = 0;
        counting = true;
        driver_.step();
        counting = false;
        if (shapeOf(game) == before) {
            ++steadyFrames;
            EXPECT_EQ(allocations, 0) << "frame " << frame;
        }
    }
    // Most frames of a sweep are steady, or the check above says little.
    EXPECT_GT(steadyFrames, kFrames * 3 / 4);
}

}  // namespace
}  // namespace stackvale::test
