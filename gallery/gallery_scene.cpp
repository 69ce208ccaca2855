/*
 * Lays out samples of the engine's nodes on one fixed design area, with captions beneath them.
 * init adds the title and background, then calls one helper per group with its place; the helpers
 * share font_ and addCaption. Generated pictures go to nodes directly as textures, or into the
 * texture cache under a key for the buttons, which are created from names. addButtons also
 * remembers one button in pressedButton_, and onEnter later queues a touch on it, so init has to
 * run before the scene is entered.
 */
#include "gallery/gallery_scene.h"

#include <cmath>

#include "engine/input/event_dispatcher.h"
#include "engine/render/clipping_node.h"
#include "engine/render/draw_node.h"
#include "engine/render/layer_color.h"
#include "engine/render/layer_gradient.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"
#include "gallery/gallery_pictures.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

constexpr float kCaptionSize = 10.f;
// A finger that stays down on the "pressed" button; far from the ids of real fingers.
constexpr int kHeldFingerId = 9000;
const Color4B kCaptionColour{230, 230, 240, 255};

/// The game's display face.
const char* const kGalleryFont = "fonts/BradBunR.ttf";

/// Keeps a generated picture in the texture cache under `key`, so that path-based nodes find it.
std::string cachePicture(const std::string& key, engine::Texture2D* picture) {
    engine::TextureCache::getInstance()->addTexture(key, picture);
    return key;
}

}  // namespace

// If init fails, the reference from new is given up at once. On success autorelease leaves it to
// be dropped later, so the caller must not release the scene itself.
GalleryScene* GalleryScene::create() {
    auto* scene = new GalleryScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GalleryScene::init() {
    if (!Scene::init()) {
        return false;
    }
    font_ = kGalleryFont;
    // The title doubles as the font check: without it the whole scene fails, before anything is
    // added. The helpers further down are more lenient and just leave out a label, button or field
    // that cannot be made.
    engine::Label* title = engine::Label::createWithTTF("Engine gallery", font_, 22.f);
    if (title == nullptr) {
        return false;
    }
    // Order -1 puts the background below the samples, while the title and captions use 1 to lie
    // above them.
    addChild(engine::LayerGradient::create({20, 19, 77, 255}, {10, 9, 30, 255}), -1);
    title->setTextColor({255, 255, 255, 255});
    title->enableOutline({200, 40, 90, 255}, 2.f);
    title->setPosition(kDesignWidth / 2.f, kDesignHeight - 30.f);
    addChild(title, 1);

    // Heights count up from the bottom edge, so the groups run down the screen as these numbers
    // fall.
    addSprites(540.f);
    addButtons(455.f);
    addProgressBars(385.f);
    addRadialProgress(315.f);
    addClippingWindow({280.f, 315.f});
    addRedLine(230.f);
    addParticleBurst({280.f, 232.f});
    addNineSliceButton({95.f, 140.f});
    addScrollView({200.f, 40.f});
    addTextField({60.f, 55.f});
    addScreenBlend({150.f, 62.f});
    return true;
}

void GalleryScene::onEnter() {
    Scene::onEnter();
    // The pointer is null when the button could not be made. The button is a direct child of the
    // scene, so its position can be converted as a point of the design area; touches are queued in
    // view coordinates, hence convertToUI. No end of the touch is queued here, which leaves the
    // button held.
    if (pressedButton_ != nullptr) {
        engine::Director* director = engine::Director::getInstance();
        const Vec2 view = director->convertToUI(pressedButton_->getPosition());
        director->getEventDispatcher()->queueTouchesBegan({kHeldFingerId}, {view});
    }
}

void GalleryScene::addCaption(const std::string& text, const Vec2& position) {
    engine::Label* caption = engine::Label::createWithTTF(text, font_, kCaptionSize);
    if (caption == nullptr) {
        return;
    }
    caption->setTextColor(kCaptionColour);
    caption->setPosition(position);
    addChild(caption, 1);
}

void GalleryScene::addSprites(float y) {
    // One texture serves the five sprites. Compared with the plain one, the others change a single
    // property, so a wrong rotation, scale, tint or opacity shows by itself.
    engine::Texture2D* tile = gallery::makeMarkedTile(48, {60, 140, 230});
    const struct {
        const char* caption;
        float rotation;
        float scaleX;
        float scaleY;
        Color3B tint;
        uint8_t opacity;
    } sprites[] = {
        {"plain", 0.f, 1.f, 1.f, Color3B::white(), 255},
        {"rotated 30", 30.f, 1.f, 1.f, Color3B::white(), 255},
        {"scaled", 0.f, 1.3f, 0.7f, Color3B::white(), 255},
        {"tinted red", 0.f, 1.f, 1.f, {255, 90, 90}, 255},
        {"faded 50%", 0.f, 1.f, 1.f, Color3B::white(), 128},
    };
    const float spacing = kDesignWidth / 5.f;
    for (std::size_t i = 0; i < std::size(sprites); ++i) {
        const auto& s = sprites[i];
        engine::Sprite* sprite = engine::Sprite::createWithTexture(tile);
        // The half step centres a sprite in its column: with a width of 360 the columns are 72
        // wide and x runs 36, 108, 180, 252, 324.
        const float x = spacing * (i + 0.5f);
        sprite->setPosition(x, y);
        sprite->setRotation(s.rotation);
        sprite->setScale(s.scaleX, s.scaleY);
        sprite->setColor(s.tint);
        sprite->setOpacity(s.opacity);
        addChild(sprite);
        addCaption(s.caption, {x, y - 40.f});
    }
}

void GalleryScene::addParticleBurst(const Vec2& position) {
    engine::ParticleSystem* burst = engine::ParticleSystem::createWithTotalParticles(80);
    burst->setTexture(gallery::makeSoftDot(16));
    // Additive blending brightens the places where particles overlap.
    burst->setBlendFunc(engine::BlendFunc::additive());
    burst->setEmissionRate(engine::ParticleSystem::kEmitAllAtOnce);
    burst->setDuration(0.1f);
    // The longest life is about 1.2 + 0.3 = 1.5 seconds, so a burst has faded before the restart
    // two seconds on.
    burst->setLife(1.2f);
    burst->setLifeVar(0.3f);
    burst->setSpeed(35.f);
    burst->setSpeedVar(10.f);
    // A variance of 180 degrees to either side covers the full circle.
    burst->setAngleVar(180.f);
    burst->setGravity({0.f, -40.f});
    burst->setStartSize(14.f);
    burst->setEndSize(4.f);
    burst->setStartColor({255, 210, 80, 255});
    // The end alpha of 0 lets particles fade out instead of vanishing at once.
    burst->setEndColor({255, 60, 40, 0});
    burst->setPosition(position);
    addChild(burst);
    // A new burst every two seconds, for whoever watches the window.
    burst->schedule([burst](float) { burst->resetSystem(); }, 2.f, "burst again");
    addCaption("particle burst", {position.x, position.y - 42.f});
}

void GalleryScene::addButtons(float y) {
    // The three state pictures have the same size, 90 by 36, so a change of state does not change
    // the button's outline. They are cached because Button::create takes names here, not textures.
    const std::string normal = cachePicture(
        "gallery/button_normal", gallery::makePanel(90, 36, 3, {70, 170, 90}, {20, 70, 30}));
    const std::string pressed = cachePicture(
        "gallery/button_pressed", gallery::makePanel(90, 36, 3, {240, 190, 60}, {120, 80, 10}));
    const std::string disabled = cachePicture(
        "gallery/button_disabled", gallery::makePanel(90, 36, 3, {130, 130, 130}, {70, 70, 70}));
    const char* captions[] = {"button", "pressed", "disabled"};
    const float spacing = kDesignWidth / 3.f;
    for (int i = 0; i < 3; ++i) {
        engine::Button* button = engine::Button::create(normal, pressed, disabled);
        if (button == nullptr) {
            continue;
        }
        button->setTitleFontName(font_);
        button->setTitleFontSize(13.f);
        button->setTitleText("Play");
        const float x = spacing * (i + 0.5f);
        button->setPosition(x, y);
        addChild(button);
        addCaption(captions[i], {x, y - 30.f});
        // The middle button is just remembered: the press has to wait for onEnter. If it could not
        // be made, the loop has already moved on and pressedButton_ is not set.
        if (i == 1) {
            pressedButton_ = button;
        } else if (i == 2) {
            button->setEnabled(false);
        }
    }
}

void GalleryScene::addNineSliceButton(const Vec2& position) {
    const std::string panel = cachePicture(
        "gallery/panel", gallery::makePanel(48, 48, 4, {80, 120, 220}, {240, 240, 255}));
    engine::Button* button = engine::Button::create(panel);
    if (button == nullptr) {
        return;
    }
    button->setScale9Enabled(true);
    // makePanel rounds the corners by twice the rim, 2 * 4 = 8, so an inset of 12 keeps the whole
    // curve out of the stretched part.
    button->setCapInsets({12.f, 12.f, 12.f, 12.f});
    button->setContentSize({170.f, 50.f});
    button->setTitleFontName(font_);
    button->setTitleFontSize(14.f);
    button->setTitleText("Nine-slice");
    button->setPosition(position);
    addChild(button);
    addCaption("stretched, corners kept", {position.x, position.y - 36.f});
}

void GalleryScene::addScrollView(const Vec2& origin) {
    engine::ScrollView* view = engine::ScrollView::create();
    const engine::Size size(140.f, 115.f);
    const int rows = 8;
    const float rowHeight = 30.f;
    view->setContentSize(size);
    // Eight rows of 30 make 240 against a window of 115, which leaves 125 to scroll. The position
    // set below is 115 - 240 + 45 = -80, so the window shows heights 80 to 195 of the container;
    // neither is a multiple of 30, hence the cut rows.
    view->setInnerContainerSize({size.width, rows * rowHeight});
    view->setBackGroundColor({30, 40, 70});
    view->setScrollBarEnabled(true);
    view->setBounceEnabled(true);
    view->setPosition(origin);
    for (int row = 0; row < rows; ++row) {
        engine::Label* item =
            engine::Label::createWithTTF("Row " + std::to_string(row + 1), font_, 13.f);
        if (item == nullptr) {
            continue;
        }
        item->setTextColor(row % 2 == 0 ? Color4B{255, 255, 255, 255}
                                        : Color4B{150, 200, 255, 255});
        // Rows are numbered from the top but heights grow upwards, so row 0 is centred at 240 - 15
        // = 225 and row 7 at 15.
        item->setPosition(size.width / 2.f, rows * rowHeight - (row + 0.5f) * rowHeight);
        view->addChild(item);
    }
    // Part-way down, so that rows are cut at both edges.
    view->setInnerContainerPosition({0.f, size.height - rows * rowHeight + 45.f});
    addChild(view);
    addCaption("scroll view (drag me)", {origin.x + size.width / 2.f, origin.y - 12.f});
}

void GalleryScene::addTextField(const Vec2& position) {
    engine::TextField* field = engine::TextField::create("Tap to type", font_, 14.f);
    // Without a field its caption is left out too, so no label stands alone.
    if (field == nullptr) {
        return;
    }
    field->setPlaceHolderColor({160, 160, 180, 255});
    field->setTextColor({255, 255, 255, 255});
    field->setMaxLength(16);
    field->setCursorEnabled(true);
    field->setPosition(position);
    addChild(field);
    addCaption("text field", {position.x, position.y - 20.f});
}

void GalleryScene::addProgressBars(float y) {
    // A translucent panel behind the row shows that layers blend with what is under them.
    engine::LayerColor* panel = engine::LayerColor::create({255, 255, 255, 40}, kDesignWidth, 44.f);
    // The panel is 44 high and starts 28 below the bars' centre line, so it reaches 16 above it
    // and takes in both the 14 high bars and the captions at y - 18.
    panel->setPosition(0.f, y - 28.f);
    addChild(panel);
    engine::Texture2D* bar = gallery::makePanel(72, 14, 2, {90, 210, 120}, {30, 90, 50});
    const float percentages[] = {0.f, 25.f, 60.f, 100.f};
    const float spacing = kDesignWidth / 4.f;
    for (int i = 0; i < 4; ++i) {
        engine::ProgressTimer* progress =
            engine::ProgressTimer::create(engine::Sprite::createWithTexture(bar));
        progress->setType(engine::ProgressTimer::Type::BAR);
        // A midpoint at the left edge with change along x alone makes the bar grow rightwards at
        // full height: 25% of 72 shows the first 18.
        progress->setMidpoint({0.f, 0.f});
        progress->setBarChangeRate({1.f, 0.f});
        progress->setPercentage(percentages[i]);
        const float x = spacing * (i + 0.5f);
        progress->setPosition(x, y);
        addChild(progress);
        // The cast to int gives "25"; to_string on the float would give "25.000000".
        addCaption("bar " + std::to_string(static_cast<int>(percentages[i])) + "%", {x, y - 18.f});
    }
}

void GalleryScene::addRadialProgress(float y) {
    engine::Texture2D* tile = gallery::makeMarkedTile(44, {230, 120, 40});
    const float percentages[] = {25.f, 60.f, 90.f};
    for (int i = 0; i < 3; ++i) {
        engine::ProgressTimer* progress =
            engine::ProgressTimer::create(engine::Sprite::createWithTexture(tile));
        progress->setType(engine::ProgressTimer::Type::RADIAL);
        progress->setPercentage(percentages[i]);
        // The centres fall at 40, 100 and 160, which keeps the right of this row free for the
        // clipping window at x = 280.
        const float x = 40.f + 60.f * i;
        progress->setPosition(x, y);
        addChild(progress);
        addCaption("radial " + std::to_string(static_cast<int>(percentages[i])) + "%",
                   {x, y - 35.f});
    }
}

void GalleryScene::addClippingWindow(const Vec2& centre) {
    const float radius = 34.f;
    // The disc serves as the stencil: it is handed to the clipping node instead of being added as
    // a child, and its shape decides what shows. It is drawn round (0, 0) because the window
    // itself is moved to the centre.
    engine::DrawNode* disc = engine::DrawNode::create();
    disc->drawSolidCircle({0.f, 0.f}, radius, 64, {255, 255, 255, 255});
    engine::ClippingNode* window = engine::ClippingNode::create(disc);
    window->setPosition(centre);
    // Stripes wider than the window: only the round part inside it may show.
    engine::DrawNode* stripes = engine::DrawNode::create();
    // Eleven stripes of 10 span -55 to 55 and are 120 tall, so they still cover the radius of 34
    // after the turn of 20 degrees.
    for (int i = -5; i <= 5; ++i) {
        // In C++ an odd negative i gives -1 for i % 2, so the test against 0 keeps the colours
        // alternating on both sides of the middle.
        const Color4B colour = i % 2 == 0 ? Color4B{250, 200, 60, 255} : Color4B{60, 170, 230, 255};
        stripes->drawSolidRect({i * 10.f - 5.f, -60.f}, {i * 10.f + 5.f, 60.f}, colour);
    }
    stripes->setRotation(20.f);
    window->addChild(stripes);
    addChild(window);
    addCaption("round clipping window", {centre.x, centre.y - radius - 12.f});
}

void GalleryScene::addRedLine(float y) {
    engine::DrawNode* line = engine::DrawNode::create();
    // The node stays at the origin, so these are scene coordinates. The ends at 25 and 165 put the
    // middle at x = 95, where the caption is centred.
    line->drawLine({25.f, y - 25.f}, {165.f, y + 25.f}, 8.f, {255, 0, 0, 255});
    addChild(line);
    addCaption("red line, 8 points", {95.f, y - 40.f});
}

void GalleryScene::addScreenBlend(const Vec2& centre) {
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int i = 0; i < 3; ++i) {
        engine::DrawNode* light = engine::DrawNode::create();
        // The angles are 90, 210 and 330 degrees, one light above and two below.
        const float angle = 3.14159265f * (0.5f + i * 2.f / 3.f);
        // An offset of 9 is less than the radius of 15, so the three discs share the centre, and
        // neighbours, about 15.6 apart, overlap in pairs.
        const Vec2 offset(9.f * std::cos(angle), 9.f * std::sin(angle));
        light->drawSolidCircle(centre + offset, 15.f, 48, colours[i]);
        // Screen blending adds light without passing full brightness: red over green gives yellow,
        // and the shared middle turns white.
        light->setBlendFunc(engine::BlendFunc::screen());
        addChild(light);
    }
    addCaption("screen blend", {centre.x, centre.y - 35.f});
}
