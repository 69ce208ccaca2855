/*
 * Draws a picture button with an optional title and turns a completed press into one callback. A
 * touch is claimed through hitTest and followed to its lift, and enabled_, highlighted_ and
 * pressCancelled_ decide together whether the lift acts. Each step is also passed to the nearest
 * enclosing ScrollView, which takes the gesture over by starting to drag. getCurrentTexture picks
 * the picture from the same flags; without a pressed picture, visit shrinks the button instead.
 * Title setters store their value first and let refreshTitle bring the child label up to date.
 */
#include "engine/widgets/button.h"

#include <algorithm>

#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/widgets/quad_drawing.h"
#include "engine/widgets/scroll_view.h"

namespace engine {
namespace {

const char* const kPressLookKey = "pressLook";

/// Loads an optional picture; false only when one was named and cannot be loaded.
bool loadPicture(const std::string& path, RefPtr<Texture2D>& texture) {
    // An empty path leaves `texture` as it was and counts as success, so a caller that needs the
    // picture must check for an empty name itself.
    if (path.empty()) {
        return true;
    }
    texture = TextureCache::getInstance()->addImage(path);
    return static_cast<bool>(texture);
}

/// Splits `length` into start cap, stretched middle and end cap, shrinking the caps evenly when
/// the length is shorter than both together.
void sliceAxis(float length, float startCap, float endCap, float edges[4]) {
    const float caps = startCap + endCap;
    // Caps of 20 and 40 on a length of 30 give shrink 0.5 and edges 0, 10, 10, 30: the middle
    // vanishes and the caps meet without crossing. On a length of 100 the edges are 0, 20, 60,
    // 100. The test for caps above zero keeps the division from ever having a zero divisor.
    const float shrink = caps > length && caps > 0.f ? length / caps : 1.f;
    edges[0] = 0.f;
    edges[1] = startCap * shrink;
    edges[2] = length - endCap * shrink;
    edges[3] = length;
}

}  // namespace

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    auto* button = new Button();
    if (!button->initWithImages(normalImage, pressedImage, disabledImage)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::initWithImages(const std::string& normalImage, const std::string& pressedImage,
                            const std::string& disabledImage) {
    // Only the normal picture is required. The other two may be unnamed, but one that is named and
    // cannot be loaded fails the whole button.
    if (!Node::init() || normalImage.empty() || !loadPicture(normalImage, normalPicture_) ||
        !loadPicture(pressedImage, pressedPicture_) ||
        !loadPicture(disabledImage, disabledPicture_)) {
        return false;
    }
    Node::setContentSize(normalPicture_->getContentSize());

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers hold a bare `this`, so they must not run once the button is gone; the listener
    // is registered with the button as its node.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A disabled button or a miss returns false before any press state has changed.
        if (!enabled_ || !hitTest(touch)) {
            return false;
        }
        onTouchBegan(touch);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

bool Button::loadTextureNormal(const std::string& normalImage) {
    // Loaded into a local first, so a failed load leaves the old picture and size in place.
    RefPtr<Texture2D> picture;
    if (normalImage.empty() || !loadPicture(normalImage, picture)) {
        return false;
    }
    normalPicture_ = picture;
    // A scale9 button keeps the size it was given, since its picture is stretched to fit; a plain
    // one takes the size of the new picture.
    if (!scale9Enabled_) {
        setContentSize(normalPicture_->getContentSize());
    }
    return true;
}

ScrollView* Button::enclosingScrollView() const {
    // Searches from the parent upwards and stops at the nearest view. The result is not stored, so
    // each call sees the button's present place in the tree.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(node)) {
            return view;
        }
    }
    return nullptr;
}

bool Button::hitTest(const Touch* touch) const {
    if (!containsWorldPoint(touch->getLocation())) {
        return false;
    }
    // Parts of a button scrolled out of its view are hidden, and so not touchable.
    const ScrollView* view = enclosingScrollView();
    return view == nullptr || view->isTouchInside(touch);
}

void Button::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    // Set before the picture check, because getCurrentTexture reads it to choose the pressed
    // picture. With such a picture there is nothing to animate.
    highlighted_ = highlighted;
    if (pressedPicture_) {
        return;
    }
    pressScale_.setPressed(highlighted);
    schedule(
        [this](float dt) {
            // Runs in both directions, shrinking and growing back, and stops itself once the scale
            // has settled, so a button at rest has no update running.
            pressScale_.advance(dt);
            if (!pressScale_.isMoving()) {
                unschedule(kPressLookKey);
            }
        },
        0.f, kPressLookKey);
}

Color3B Button::lookColour(const Color3B& colour) const {
    // A disabled picture already shows the state, so shading is only for buttons without one. The
    // title goes through here too and dims together with the picture.
    if (enabled_ || disabledPicture_) {
        return colour;
    }
    // The product is formed in int, so it cannot overflow eight bits: 200 shaded by 128 gives
    // 25600 / 255, cut to 100. A shade of 255 leaves the channel unchanged.
    auto shade = [](uint8_t channel, uint8_t by) {
        return static_cast<uint8_t>(channel * by / 255);
    };
    return {shade(colour.r, kDisabledShade.r), shade(colour.g, kDisabledShade.g),
            shade(colour.b, kDisabledShade.b)};
}

void Button::onTouchBegan(Touch* touch) {
    setHighlighted(true);
    // The flag belongs to a single press; left over from an earlier drag it would keep this press
    // from acting.
    pressCancelled_ = false;
    // Kept so that onExit can still cancel this touch with the scroll view if the button is
    // removed before the lift.
    pressingTouch_ = touch;
    if (ScrollView* view = enclosingScrollView()) {
        view->interceptTouchBegan(touch);
    }
}

void Button::onTouchMoved(Touch* touch) {
    if (ScrollView* view = enclosingScrollView()) {
        view->interceptTouchMoved(touch);
        // Once the view has dragged, the flag stays set for the rest of the press, so moving back
        // over the button does not revive it.
        pressCancelled_ = pressCancelled_ || view->isDragging();
    }
    // Sliding off the button drops the highlight and sliding back restores it, as long as no drag
    // has begun and the button is enabled.
    setHighlighted(!pressCancelled_ && enabled_ && hitTest(touch));
}

void Button::onTouchEnded(Touch* touch) {
    pressingTouch_ = RefPtr<Touch>();
    if (ScrollView* view = enclosingScrollView()) {
        view->interceptTouchEnded(touch);
    }
    // Decided before the highlight is dropped below, since that clears highlighted_ and no lift
    // would act. Disabling the button mid-press clears it as well, and enabling it again does not
    // make the lift act unless a move has restored the highlight.
    const bool acts = highlighted_ && enabled_ && !pressCancelled_ && hitTest(touch);
    setHighlighted(false);
    if (acts && onTouchEnded_) {
        RefPtr<Button> keepAlive(this);  // the callback may remove the button
        onTouchEnded_(this);
    }
}

void Button::onTouchCancelled(Touch* touch) {
    pressingTouch_ = RefPtr<Touch>();
    if (ScrollView* view = enclosingScrollView()) {
        view->interceptTouchCancelled(touch);
    }
    setHighlighted(false);
}

void Button::onExit() {
    // Shown again later, it is shown at rest.
    highlighted_ = false;
    pressScale_.reset();
    unschedule(kPressLookKey);
    // Taken away mid-press, it will not hear the lift: the view must not wait on it either.
    if (pressingTouch_) {
        if (ScrollView* view = enclosingScrollView()) {
            view->interceptTouchCancelled(pressingTouch_.get());
        }
        pressingTouch_ = RefPtr<Touch>();
    }
    Node::onExit();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Also ends the pressed look of a touch still held down.
        setHighlighted(false);
    }
    refreshTitle();
}

const Texture2D* Button::getCurrentTexture() const {
    // Being disabled comes before being pressed. With no picture for a state the normal one is
    // used, and lookColour or the press scale shows the state instead.
    if (!enabled_ && disabledPicture_) {
        return disabledPicture_.get();
    }
    if (highlighted_ && pressedPicture_) {
        return pressedPicture_.get();
    }
    return normalPicture_.get();
}

void Button::setContentSize(const Size& size) {
    Node::setContentSize(size);
    refreshTitle();
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    refreshTitle();
}

std::string Button::getTitleText() const {
    return titleText_;
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    // The label is created with its font, so another font needs a new label, which refreshTitle
    // makes below. The same font keeps the present one.
    if (title_ != nullptr && title_->getFontFile() != fontFile) {
        removeChild(title_);
        title_ = nullptr;
    }
    refreshTitle();
}

void Button::setTitleFontSize(float points) {
    titleSize_ = points;
    refreshTitle();
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    refreshTitle();
}

void Button::refreshTitle() {
    // No label exists until both a text and a font are known, so the setters may be called in any
    // order. Once made, the label stays, even when the text is emptied later.
    if (title_ == nullptr) {
        if (titleText_.empty() || titleFont_.empty()) {
            return;
        }
        title_ =
            Label::createWithTTF(titleText_, titleFont_, titleSize_, 0.f, TextHAlignment::Center);
        if (title_ == nullptr) {
            return;
        }
        addChild(title_);
    }
    title_->setString(titleText_);
    title_->setFontSize(titleSize_);
    // Colour is set anew on each refresh because it depends on enabled_; that is why setEnabled
    // ends here too.
    title_->setTextColor(Color4B(lookColour(titleColor_)));
    title_->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
}

void Button::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    const float scale = pressScale_.scale();
    const AffineTransform& toParent = getNodeToParentTransform();
    // A transform that cannot be inverted, such as one scaled to zero, could not be cancelled
    // below, so the button is then drawn without its press look.
    if (scale == 1.f || !toParent.isInvertible()) {
        Node::visit(queue, parentToWorld);
        return;
    }
    // Shrunk about the centre of its content, in node space; the node's own transform (and so
    // its hit test) stays as it is.
    const Vec2 centre(getContentSize().width / 2.f, getContentSize().height / 2.f);
    // At scale 0.9 a 100 x 40 button has its centre at (50, 20), and its corner (0, 0) moves to
    // (5, 2) while the centre stays put.
    const AffineTransform press = AffineTransform::translation(centre.x, centre.y) *
                                  AffineTransform::scaling(scale, scale) *
                                  AffineTransform::translation(-centre.x, -centre.y);
    // Node::visit applies the node's own transform after what it is given. The trailing inverse
    // cancels it, leaving parentToWorld * toParent * press for the button and its title.
    Node::visit(queue, parentToWorld * toParent * press * toParent.inverse());
}

void Button::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const Texture2D* texture = getCurrentTexture();
    const Color4B tint = premultipliedColor(lookColour(getDisplayedColor()), getDisplayedOpacity());
    const Size& size = getContentSize();
    if (!scale9Enabled_) {
        drawRect(queue, nodeToWorld, Rect(Vec2::zero(), size), tint, texture);
        return;
    }
    const Size picture = texture->getContentSize();
    if (picture.width <= 0.f || picture.height <= 0.f) {
        return;
    }
    CapInsets caps = capInsets_;
    // With no insets given, each cap is a third of the picture: 60 x 30 gives 20 at the sides and
    // 10 at top and bottom.
    if (caps.isZero()) {
        caps = {picture.width / 3.f, picture.width / 3.f, picture.height / 3.f,
                picture.height / 3.f};
    }
    float xs[4], ys[4];
    sliceAxis(size.width, caps.left, caps.right, xs);
    sliceAxis(size.height, caps.bottom, caps.top, ys);
    // Taken from the full caps, not the shrunk ones, so on a small button a cap shows its whole
    // part of the picture, squeezed, instead of losing its inner edge.
    const float us[4] = {0.f, caps.left / picture.width, 1.f - caps.right / picture.width, 1.f};
    // v runs down the picture while y runs up the node.
    const float vs[4] = {1.f, 1.f - caps.bottom / picture.height, caps.top / picture.height, 0.f};
    // Row 0 is the bottom one. With a bottom cap of 10 in a picture 30 high it takes v from 2/3 to
    // 1, hence vs[row + 1] as the upper edge and vs[row] as the lower.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell(xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]);
            drawRect(queue, nodeToWorld, cell, tint, texture,
                     {us[column], vs[row + 1], us[column + 1], vs[row]});
        }
    }
}

}  // namespace engine
