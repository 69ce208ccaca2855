/*
 * Debounces size changes with one keyed timer on the scene; when it fires, permission is asked,
 * the copy is built and the scene replaced, in that order.
 */
#include "ui/fresh_layout.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kSettleSeconds = 0.3f;
const char* const kRelayout = "lay out for the new size";

}  // namespace

void layOutAfreshWhenSettled(engine::Scene* scene, std::function<bool()> mayReplace,
                             std::function<engine::Scene*()> createFresh) {
    // Dropping the pending timer restarts the wait: sizes arriving 0.1 s apart give one
    // replacement, 0.3 s after the last.
    scene->unschedule(kRelayout);
    scene->scheduleOnce(
        [mayReplace = std::move(mayReplace), createFresh = std::move(createFresh)](float) {
            if (mayReplace()) {
                if (engine::Scene* fresh = createFresh()) {
                    engine::Director::getInstance()->replaceScene(fresh);
                }
            }
        },
        kSettleSeconds, kRelayout);
}
