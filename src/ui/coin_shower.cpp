/*
 * Plays a reward as three chained stages that share one Shower. showCoinClaimAnimation() places
 * the diamonds and pops them one after another; the last pop calls flyToCounter(), and the last
 * landing calls finish(), which clears up and lets the counter show the amount. The Shower lives
 * in a shared_ptr held by the action callbacks, so it outlasts the function that made it.
 */
#include "ui/coin_shower.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/bezier_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/widgets/label.h"
#include "ui/click_sound.h"
#include "ui/diamond_counter.h"
#include "ui/popup_layer.h"

namespace {

const char* const kDiamondPicture = "hub/coin_flight.png";
const char* const kIconPicture = "hub/btn_coin_placeholder_icon.png";
const char* const kFont = "fonts/BradBunR.ttf";
const char* const kClaimSound = "sounds/diamond_claim.mp3";
constexpr int kDiamondsPerRow = 10;
constexpr int kShowerZ = 21;
constexpr int kLayerZ = 20;

/// What the shower needs once every diamond has popped, and again when the last one lands.
struct Shower {
    // Plain pointers: the shower does not keep the scene or the counter alive, so both must
    // outlast it.
    engine::Node* scene;
    DiamondCounter* counter;
    // Held by reference, so finish() can still use it even if the scene has let go of it
    // meanwhile.
    engine::RefPtr<PopupLayer> layer;
    engine::RefPtr<engine::Label> label;
    engine::RefPtr<engine::Sprite> labelIcon;
    std::vector<engine::Sprite*> diamonds;  // children of the scene while the shower runs
    engine::Vec2 centre;
    float unit;
    int amount;
    std::function<void()> done;
};

void finish(Shower& shower) {
    if (shower.label) {
        shower.label->removeFromParentAndCleanup(true);
    }
    shower.labelIcon->removeFromParentAndCleanup(true);
    // The counter takes the amount while still raised; done runs last, when the label, icon and
    // layer are gone.
    shower.counter->arrive(shower.amount);
    if (shower.layer) {
        shower.layer->removeAllChildrenWithCleanup(true);
        shower.layer->removeFromParentAndCleanup(true);
    }
    shower.counter->lower();
    if (shower.done) {
        shower.done();
    }
}

/// Each diamond waits its turn, hops away from the centre, then flies to the counter's icon
/// while shrinking; the last to leave ends the shower.
void flyToCounter(const std::shared_ptr<Shower>& shower) {
    const float u = shower->unit;
    // The icon may sit under another parent, so its world position is converted to the scene's
    // space, where the diamonds move. It is read once, before the flights.
    const engine::Vec2 target =
        shower->scene->convertToNodeSpace(shower->counter->iconWorldPosition());
    // size() - 1 would wrap round for an empty list; the two rows of ten always fill it.
    const std::size_t last = shower->diamonds.size() - 1;
    for (std::size_t k = 0; k <= last; ++k) {
        engine::Sprite* diamond = shower->diamonds[k];
        const engine::Vec2 p = diamond->getPosition();
        // Diamonds at or left of the centre bend to the right, the others to the left; the curve's
        // offsets reach 4u sideways and 4u down.
        const float side = p.x <= shower->centre.x ? 1.f : -1.f;
        const engine::BezierConfig hop{p, p + engine::Vec2(side * 2.f * u, -4.f * u),
                                       p + engine::Vec2(side * 4.f * u, 0.f)};
        // Delays grow by 0.03 s, so diamond 0 lands after 0.03 + 0.5 + 0.5 = 1.03 s and diamond 19
        // after 1.6 s: the last in the list is also the last to land.
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(static_cast<float>(k + 1) * 0.03f),
            engine::BezierTo::create(0.5f, hop),
            engine::Spawn::create(engine::MoveTo::create(0.5f, target),
                                  engine::ScaleTo::create(0.5f, 0.5f))};
        if (k == last) {
            steps.push_back(engine::CallFunc::create([shower, diamond] {
                diamond->removeFromParentAndCleanup(true);
                finish(*shower);
            }));
        } else {
            steps.push_back(engine::RemoveSelf::create());
        }
        diamond->runAction(engine::Sequence::create(steps));
    }
}

}  // namespace

void showCoinClaimAnimation(engine::Node* scene, DiamondCounter& counter, PopupLayer* layer,
                            int amount, std::function<void()> done) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 centre =
        director->getVisibleOrigin() +
        engine::Vec2(director->getVisibleSize().width, director->getVisibleSize().height) / 2.f;
    const float u = counter.unit();

    auto shower = std::make_shared<Shower>();
    shower->scene = scene;
    shower->counter = &counter;
    shower->layer = layer;
    shower->centre = centre;
    shower->unit = u;
    shower->amount = amount;
    shower->done = std::move(done);

    // Lifts the counter above the layer's z 20 until finish() lowers it again.
    counter.raise();
    if (layer != nullptr) {
        layer->setLocalZOrder(kLayerZ);
    }

    // Two staggered rows around the centre, each diamond a few units up at random.
    const struct {
        float left;
        int heights;
    } rows[] = {{-5.5f, 4}, {-3.5f, 5}};
    for (const auto& row : rows) {
        for (int i = 0; i < kDiamondsPerRow; ++i) {
            engine::Sprite* diamond = engine::Sprite::create(kDiamondPicture);
            diamond->setContentSize(engine::Size(2.f * u, 2.f * u));
            diamond->setScale(0.01f);
            // Columns are 1.1u apart: the first row spans -5.5u to 4.4u around the centre, the
            // second -3.5u to 6.4u. rand() lifts a diamond 0 to 3 whole units in the first and 0
            // to 4 in the second.
            diamond->setPosition(centre.x + (row.left + 1.1f * static_cast<float>(i)) * u,
                                 centre.y + u * static_cast<float>(std::rand() % row.heights));
            scene->addChild(diamond, kShowerZ);
            shower->diamonds.push_back(diamond);
        }
    }

    shower->label = engine::Label::createWithTTF("+" + std::to_string(amount), kFont, 15.f);
    const engine::Vec2 labelAt(centre.x, centre.y - 4.f * u);
    // Stays 0 without a label, which leaves the icon 1u left of the centre.
    float labelWidth = 0.f;
    if (shower->label) {
        shower->label->setTextColor(engine::Color4B(255, 255, 0, 255));
        shower->label->setPosition(labelAt);
        scene->addChild(shower->label.get(), kShowerZ);
        labelWidth = shower->label->getContentSize().width;
    }
    shower->labelIcon = engine::Sprite::create(kIconPicture);
    shower->labelIcon->setContentSize(engine::Size(1.5f * u, 1.5f * u));
    shower->labelIcon->setPosition(labelAt.x - labelWidth / 2.f - u, labelAt.y);
    scene->addChild(shower->labelIcon.get(), kShowerZ);

    playEffect(kClaimSound);

    // Each diamond pops a little later than the one before; the last one's pop starts the flights.
    const std::size_t last = shower->diamonds.size() - 1;
    for (std::size_t k = 0; k <= last; ++k) {
        // Diamond 0 swells for 0.05 s, diamond 19 for 20 x 0.05 = 1 s; each then settles in 0.1 s,
        // so the flights start after 1.1 s.
        std::vector<engine::FiniteTimeAction*> pop{
            engine::ScaleTo::create(static_cast<float>(k + 1) * 0.05f, 1.5f),
            engine::ScaleTo::create(0.1f, 1.f)};
        if (k == last) {
            pop.push_back(engine::CallFunc::create([shower] { flyToCounter(shower); }));
        }
        shower->diamonds[k]->runAction(engine::Sequence::create(pop));
    }
}
