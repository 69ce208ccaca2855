/*
 * Turns lists of scale steps into one action sequence on a node, with the completion callback as
 * its last action, and lays popup layers over the visible area. The named effects are step lists
 * handed to runScaleSteps().
 */
#include "ui/popup_animations.h"

#include <utility>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"

void runScaleSteps(engine::Node* node, std::vector<ScaleStep> steps, std::function<void()> done) {
    std::vector<engine::FiniteTimeAction*> actions;
    actions.reserve(steps.size() + 1);
    for (const ScaleStep& step : steps) {
        // ScaleTo takes the duration first, the reverse of ScaleStep's field order: {1.3f, 0.3f}
        // means scale 1.3 in 0.3 s.
        actions.push_back(engine::ScaleTo::create(step.seconds, step.scale));
    }
    if (done) {
        actions.push_back(engine::CallFunc::create(std::move(done)));
    }
    // Without steps a given callback still runs, alone in the sequence; with neither, no action is
    // started.
    if (!actions.empty()) {
        node->runAction(engine::Sequence::create(actions));
    }
}

void runPopIn(engine::Node* panel, std::function<void()> done) {
    panel->setScale(0.1f);
    runScaleSteps(panel, {{1.3f, 0.3f}, {0.8f, 0.1f}, {1.0f, 0.05f}}, std::move(done));
}

void runShrink(engine::Node* panel, std::function<void()> done) {
    runScaleSteps(panel, {{0.8f, 0.1f}, {1.3f, 0.1f}, {0.1f, 0.3f}}, std::move(done));
}

void springOpen(engine::Node* panel) {
    runScaleSteps(panel, {{1.2f, 0.2f}, {0.9f, 0.2f}, {1.0f, 0.1f}});
}

void springShut(engine::Node* panel, std::function<void()> then) {
    // Comes first so that the buttons are dead for the whole 0.1 + 0.1 + 0.2 = 0.4 s.
    disableButtons(panel);
    runScaleSteps(panel, {{0.9f, 0.1f}, {1.2f, 0.1f}, {0.5f, 0.2f}}, std::move(then));
}

void disableButtons(engine::Node* node) {
    if (auto* button = dynamic_cast<engine::Button*>(node)) {
        button->setEnabled(false);
    }
    // The analyzer reads a failed cast as a hint that `node` may be null; callers pass a panel.
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
    for (engine::Node* child : node->getChildren()) {
        disableButtons(child);
    }
}

PopupLayer* openPopupLayer(engine::Node* scene, int z) {
    return placePopupLayer(engine::create<PopupLayer>(), scene, z);
}

PopupLayer* placePopupLayer(PopupLayer* layer, engine::Node* scene, int z) {
    if (layer == nullptr) {
        return nullptr;
    }
    engine::Director* director = engine::Director::getInstance();
    // PopupLayer::init() made the layer window-sized at (0, 0); the visible area can be smaller
    // and offset, and children are placed from its corner.
    layer->setContentSize(director->getVisibleSize());
    layer->setPosition(director->getVisibleOrigin());
    scene->addChild(layer, z);
    return layer;
}
