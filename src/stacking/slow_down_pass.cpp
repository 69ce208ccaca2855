/*
 * Runs a self-ending popup: open() places the layer and stores the callback, and build() gives the
 * picture one action sequence whose last step takes the layer down and reports back.
 */
#include "stacking/slow_down_pass.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"

SlowDownPass* SlowDownPass::open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                                 std::function<void()> onOver) {
    auto* pass = static_cast<SlowDownPass*>(placePopupLayer(engine::create<SlowDownPass>(), scene));
    // When the layer could not be placed, onOver is never called, so a caller waiting for it must
    // check the result.
    if (pass == nullptr) {
        return nullptr;
    }
    pass->onOver_ = std::move(onOver);
    pass->build(unit, visibleSize);
    return pass;
}

void SlowDownPass::build(float unit, const engine::Size& visibleSize) {
    engine::Sprite* picture = engine::Sprite::create("slow_down_popup.png");
    sizeToWidth(picture, 10.f * unit);
    const float y = visibleSize.height / 2.f;
    // The picture is ten units wide, so a centre five units past the edge hides it completely. The
    // exit mirrors this at -5 units.
    picture->setPosition(visibleSize.width + 5.f * unit, y);
    addChild(picture);
    picture->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(visibleSize.width / 2.f, y)),
        engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, engine::Vec2(-5.f * unit, y)),
        engine::CallFunc::create([this] {
            // The pass may go with its parent's last reference: nothing of it is touched after.
            std::function<void()> onOver = std::move(onOver_);
            removeAllChildrenWithCleanup(true);
            removeFromParent();
            onOver();
        })));
}
