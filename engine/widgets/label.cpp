#include "engine/widgets/label.h"

#include <cmath>

#include "engine/scene/director.h"
#include "engine/widgets/quad_drawing.h"

namespace engine {
namespace {

int toPixels(float points) {
    return static_cast<int>(std::lround(points * Director::getInstance()->getContentScaleFactor()));
}

}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            float maxLineWidth, TextHAlignment alignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, maxLineWidth, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        float maxLineWidth, TextHAlignment alignment) {
    text_ = text;
    fontSize_ = fontSize;
    maxLineWidth_ = maxLineWidth;
    style_.fontFile = fontFile;
    style_.fontPixels = toPixels(fontSize);
    style_.maxLineWidth = toPixels(maxLineWidth);
    style_.alignment = alignment;
    int width = 0;
    int height = 0;
    if (!Node::init() || !measureText(text_, style_, width, height)) {
        return false;
    }
    restyle();
    return true;
}

void Label::restyle() {
    int width = 0;
    int height = 0;
    // The font opened when the label was made, so measuring only fails for an unusable size.
    measureText(text_, style_, width, height);
    const float scale = Director::getInstance()->getContentScaleFactor();
    textSize_ = Size(width / scale, height / scale);
    if (!hasDimensions_) {
        Node::setContentSize(textSize_);
    }
    renderDirty_ = true;
}

void Label::setContentSize(const Size& size) {
    hasDimensions_ = size.width > 0.f || size.height > 0.f;
    Node::setContentSize(size);
    // Without a maximum line width of its own, the text wraps at the box.
    const float wrap = maxLineWidth_ > 0.f ? maxLineWidth_ : (hasDimensions_ ? size.width : 0.f);
    style_.maxLineWidth = wrap > 0.f ? toPixels(wrap) : 0;
    restyle();
}

Rect Label::textRect() const {
    const Size& box = getContentSize();
    const float spareWidth = box.width - textSize_.width;
    const float spareHeight = box.height - textSize_.height;
    float x = 0.f;
    if (style_.alignment == TextHAlignment::Center) {
        x = spareWidth / 2.f;
    } else if (style_.alignment == TextHAlignment::Right) {
        x = spareWidth;
    }
    float y = spareHeight;  // top
    if (verticalAlignment_ == TextVAlignment::Center) {
        y = spareHeight / 2.f;
    } else if (verticalAlignment_ == TextVAlignment::Bottom) {
        y = 0.f;
    }
    return Rect(Vec2(x, y), textSize_);
}

float Label::getLineHeight() const {
    int width = 0;
    int height = 0;
    measureText(" ", style_, width, height);
    return height / Director::getInstance()->getContentScaleFactor();
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        restyle();
    }
}

void Label::setFontSize(float points) {
    if (points != fontSize_ && toPixels(points) > 0) {
        fontSize_ = points;
        style_.fontPixels = toPixels(points);
        restyle();
    }
}

void Label::setTextColor(const Color4B& color) {
    if (color != style_.textColor) {
        style_.textColor = color;
        renderDirty_ = true;
    }
}

void Label::enableOutline(const Color4B& color, float width) {
    const int pixels = width > 0.f ? toPixels(width) : 0;
    if (color != style_.outlineColor || pixels != style_.outlinePixels) {
        outlineWidth_ = pixels > 0 ? width : 0.f;
        style_.outlineColor = color;
        style_.outlinePixels = pixels;
        restyle();
    }
}

void Label::setMaxLineWidth(float points) {
    if (points != maxLineWidth_) {
        maxLineWidth_ = points;
        setContentSize(hasDimensions_ ? getContentSize() : Size());
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != style_.alignment) {
        style_.alignment = alignment;
        renderDirty_ = true;
    }
}

const Texture2D* Label::getTexture() {
    if (renderDirty_) {
        texture_ = RefPtr<Texture2D>();
        if (SDL_Surface* pixels = rasterizeText(text_, style_)) {
            texture_ = Texture2D::createWithSurface(pixels);
            SDL_FreeSurface(pixels);
        }
        renderDirty_ = false;
    }
    return texture_.get();
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (const Texture2D* texture = getTexture()) {
        drawRect(queue, nodeToWorld, textRect(),
                 premultipliedColor(getDisplayedColor(), getDisplayedOpacity()), texture);
    }
}

}  // namespace engine
