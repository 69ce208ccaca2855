/*
 * Edits one line of text fed by keyboard events and shows it through a label, or shows the
 * placeholder while the text is empty. A tap attaches the field to the keyboard, and attachedField
 * makes sure that one field at a time has it. Typed text and backspaces change text_, after which
 * refreshLabel brings the label up to date and notify tells the callback. While attached, update
 * blinks the cursor and draw paints it.
 */
#include "engine/widgets/text_field.h"

#include <algorithm>

#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/widgets/quad_drawing.h"
#include "engine/widgets/utf8.h"

namespace engine {
namespace {

/// The one field that has the keyboard; attaching another takes it away.
TextField* attachedField = nullptr;

/// Typed text without control characters: the field holds one line.
std::string printable(const std::string& text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned value matters: bytes from 0x80 up belong to multi-byte UTF-8 characters and
        // must stay, but would be negative as signed chars and fail the first test.
        return byte >= 0x20 && byte != 0x7F;
    });
    return kept;
}

}  // namespace

TextField::TextField() {
    setAnchorPoint({0.5f, 0.5f});
}

TextField::~TextField() {
    // Keeps attachedField from pointing at a destroyed field, which the next attachWithIME would
    // call into.
    if (attachedField == this) {
        attachedField = nullptr;
    }
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile,
                             float fontSize) {
    auto* field = new TextField();
    if (!field->initWithPlaceHolder(placeholder, fontFile, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const std::string& fontFile,
                                    float fontSize) {
    label_ = Label::createWithTTF(placeholder, fontFile, fontSize);
    if (!Node::init() || label_ == nullptr) {
        return false;
    }
    placeholder_ = placeholder;
    addChild(label_);

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The touch is claimed only on a hit; a tap elsewhere stays available to other listeners. The
    // keyboard is requested on release, and only if the finger is still inside the field.
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        if (hitTest(touch)) {
            return true;
        }
        detachWithIME();  // a tap elsewhere lets the keyboard go
        return false;
    };
    touches->onTouchEnded = [this](Touch* touch, Event*) {
        if (hitTest(touch)) {
            attachWithIME();
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

    auto* typing = EventListenerTextInput::create();
    typing->onTextInput = [this](const std::string& text, Event*) {
        // Each field registers its own typing listener, so the ones without the keyboard must
        // ignore the input.
        if (attached_) {
            insertText(text);
        }
    };
    typing->onBackspace = [this](Event*) {
        if (attached_) {
            deleteBackward();
        }
    };
    typing->onReturn = [this](Event*) { detachWithIME(); };
    dispatcher->addEventListenerWithSceneGraphPriority(typing, this);

    scheduleUpdate();
    refreshLabel();
    return true;
}

bool TextField::hitTest(const Touch* touch) const {
    return containsWorldPoint(touch->getLocation());
}

// Cuts the text to the limit, where a limit of 0 means none. Unlike typing, this sends no event.
void TextField::setString(const std::string& text) {
    text_ = maxLength_ > 0 ? utf8::truncate(text, maxLength_) : text;
    refreshLabel();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refreshLabel();
}

void TextField::setMaxLength(std::size_t codePoints) {
    maxLength_ = codePoints;
    // Setting the same text again cuts it to the new limit.
    setString(text_);
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    refreshLabel();
}

void TextField::setContentSize(const Size& size) {
    // From here on the field keeps the given size; until then refreshLabel fits it to the label.
    fixedSize_ = true;
    Node::setContentSize(size);
    refreshLabel();
}

// Needed after each change to the text, placeholder, colours, alignment or size, since the label
// keeps its own copy of what it shows.
void TextField::refreshLabel() {
    if (label_ == nullptr) {
        return;
    }
    const bool empty = text_.empty();
    label_->setString(empty ? placeholder_ : text_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    if (!fixedSize_) {
        // Calls the base class because this class's setContentSize would set fixedSize_ and call
        // back into this method. The line height as a minimum keeps the field from collapsing when
        // the label is empty.
        Node::setContentSize({label_->getContentSize().width,
                              std::max(label_->getContentSize().height, label_->getLineHeight())});
    }
    const Size& size = getContentSize();
    const float anchorX = alignment_ == TextHAlignment::Left     ? 0.f
                          : alignment_ == TextHAlignment::Center ? 0.5f
                                                                 : 1.f;
    // The same fraction serves as anchor and position: right alignment puts the label's right edge
    // on the field's right edge.
    label_->setAnchorPoint({anchorX, 0.5f});
    label_->setPosition(size.width * anchorX, size.height / 2.f);
}

void TextField::notify(EventType type) {
    if (callback_) {
        RefPtr<TextField> keepAlive(this);  // the listener may remove the field
        callback_(this, type);
    }
}

void TextField::attachWithIME() {
    if (attached_) {
        return;
    }
    if (attachedField != nullptr) {
        // Must come before the lines below: detaching clears attachedField and withdraws the
        // keyboard request, which would undo the new field's own.
        attachedField->detachWithIME();
    }
    attachedField = this;
    attached_ = true;
    cursorOn_ = true;
    blinkTime_ = 0.f;
    Director::getInstance()->getEventDispatcher()->setKeyboardRequested(true);
    notify(EventType::Attach);
}

void TextField::detachWithIME() {
    if (!attached_) {
        return;
    }
    // Cleared before notify, so that a callback which detaches again returns at once.
    attached_ = false;
    attachedField = nullptr;
    Director::getInstance()->getEventDispatcher()->setKeyboardRequested(false);
    notify(EventType::Detach);
}

void TextField::onExit() {
    detachWithIME();
    Node::onExit();
}

// Adds typed text at the end, as far as it fits. With a limit of 10 and 8 code points present, two
// more are taken; if nothing remains, no event is sent.
void TextField::insertText(const std::string& text) {
    std::string piece = printable(text);
    if (maxLength_ > 0) {
        const std::size_t used = utf8::codePointCount(text_);
        // The comparison comes first because the subtraction is unsigned and would wrap to a huge
        // number if the text were over the limit.
        piece = utf8::truncate(piece, used < maxLength_ ? maxLength_ - used : 0);
    }
    if (piece.empty()) {
        return;
    }
    text_ += piece;
    refreshLabel();
    notify(EventType::Insert);
}

void TextField::deleteBackward() {
    if (utf8::removeLastCodePoint(text_)) {
        refreshLabel();
        notify(EventType::Delete);
    }
}

void TextField::update(float dt) {
    if (!attached_) {
        return;
    }
    blinkTime_ += dt;
    // A loop, so that a long frame makes as many flips as it spans: 2.5 intervals flip twice and
    // leave half an interval.
    while (blinkTime_ >= kCursorBlinkInterval) {
        blinkTime_ -= kCursorBlinkInterval;
        cursorOn_ = !cursorOn_;
    }
}

void TextField::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!isCursorShowing()) {
        return;
    }
    const Size& size = getContentSize();
    const Size& shown = label_->getContentSize();
    const float labelLeft = label_->getPositionX() - label_->getAnchorPoint().x * shown.width;
    // With no text the label holds the placeholder, so the cursor goes to the alignment point
    // instead of after it. Otherwise it follows the text: centred in a width of 200, a label 60
    // wide starts at 70 and the cursor stands at 130.
    const float x =
        text_.empty() ? size.width * label_->getAnchorPoint().x : labelLeft + shown.width;
    const float height = label_->getLineHeight();
    // The cursor grows with the font, 2 units at size 24, but is never thinner than 1.
    const float width = std::max(1.f, label_->getFontSize() / 12.f);
    const Color3B colour{textColor_.r, textColor_.g, textColor_.b};
    drawRect(queue, nodeToWorld, Rect(x, (size.height - height) / 2.f, width, height),
             premultipliedColor(colour,
                                static_cast<uint8_t>(textColor_.a * getDisplayedOpacity() / 255)));
}

}  // namespace engine
