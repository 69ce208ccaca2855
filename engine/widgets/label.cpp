/*
 * Shows text in one of two ways: short single lines as one quad per glyph from the font's shared
 * atlas, the rest as one picture of the whole text. A change that affects measurements goes
 * through restyle, which measures the text, tries the atlas layout and marks the whole picture out
 * of date. draw then follows fromAtlas_, and getTexture renders only when that picture is needed.
 * Sizes come in and go out in points, while style_ and glyph positions are in pixels. The layout
 * points into atlases owned by FontCache, so draw checks the cache's generation before using it.
 */
#include "engine/widgets/label.h"

#include <cmath>

#include "engine/scene/director.h"
#include "engine/widgets/font_cache.h"
#include "engine/widgets/glyph_atlas.h"
#include "engine/widgets/quad_drawing.h"
#include "engine/widgets/text_rasterizer.h"
#include "engine/widgets/utf8.h"

namespace engine {
namespace {

int toPixels(float points) {
    // Rounds to the nearest pixel: 12.5 points at a scale of 2 become 25, while 0.2 points become
    // 0, so a small positive size can vanish.
    return static_cast<int>(std::lround(points * Director::getInstance()->getContentScaleFactor()));
}

// Longer text rarely changes (messages, names): rendering it whole once costs less than
// drawing it glyph by glyph every frame.
constexpr std::size_t kMostAtlasCodePoints = 24;

/// The code point starting at `offset` of valid UTF-8 (a stray byte stands for itself).
uint32_t decodeAt(const std::string& text, std::size_t offset, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[offset + i]); };
    // Strips the marker bits from each byte and joins the rest, six bits per following byte: E2 82
    // AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. Nothing is validated, so `length` must be the length
    // of the sequence and lie within the text.
    switch (length) {
        case 2:
            return (uint32_t{byte(0)} & 0x1f) << 6 | (byte(1) & 0x3f);
        case 3:
            return (uint32_t{byte(0)} & 0x0f) << 12 | (uint32_t{byte(1)} & 0x3f) << 6 |
                   (byte(2) & 0x3f);
        case 4:
            return (uint32_t{byte(0)} & 0x07) << 18 | (uint32_t{byte(1)} & 0x3f) << 12 |
                   (uint32_t{byte(2)} & 0x3f) << 6 | (byte(3) & 0x3f);
        default:
            return byte(0);
    }
}

// Multiplies channels as fractions of 255, so 255 changes nothing and 128 with 200 gives 100. The
// alpha of `b` is left out; drawFromAtlas folds it into the opacity.
Color3B multiply(const Color3B& a, const Color4B& b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255)};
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
    // Measuring here proves that the font opens at this size. restyle relies on that and does not
    // check its own measurement.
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
    // Both must be set before layoutFromAtlas runs, which compares its own line with them to
    // detect wrapping and differing widths.
    textPixelWidth_ = width;
    textPixelHeight_ = height;
    // Laid out at once rather than at the next draw, so a label made ahead of time readies its
    // font's glyphs before play needs them.
    fromAtlas_ = layoutFromAtlas();
    const float scale = Director::getInstance()->getContentScaleFactor();
    textSize_ = Size(width / scale, height / scale);
    if (!hasDimensions_) {
        // Calls the base version on purpose: Label::setContentSize would take the measured size
        // for a box set by the caller and call restyle again without end.
        Node::setContentSize(textSize_);
    }
    renderDirty_ = true;
}

void Label::setContentSize(const Size& size) {
    // Either dimension above zero makes a fixed box; a zero size returns the label to fitting its
    // text, as restyle then sets the measured size.
    hasDimensions_ = size.width > 0.f || size.height > 0.f;
    Node::setContentSize(size);
    // Without a maximum line width of its own, the text wraps at the box.
    const float wrap = maxLineWidth_ > 0.f ? maxLineWidth_ : (hasDimensions_ ? size.width : 0.f);
    // A box 200 wide at a scale of 2 wraps at 400 pixels when no maximum is set. A box with only a
    // height gives 0 here.
    style_.maxLineWidth = wrap > 0.f ? toPixels(wrap) : 0;
    restyle();
}

Rect Label::textRect() const {
    const Size& box = getContentSize();
    // Negative when the text is larger than the box; it then sticks out, evenly on both sides if
    // centred. Text 60 x 20 centred in a box of 100 x 40 starts at (20, 10), and at the top its y
    // is 20, as y runs upwards.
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
    // Measures a single space, so the answer does not depend on the label's own text.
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
    // A size that rounds to no pixels is ignored, so the label keeps its last usable size.
    if (points != fontSize_ && toPixels(points) > 0) {
        fontSize_ = points;
        style_.fontPixels = toPixels(points);
        restyle();
    }
}

void Label::setTextColor(const Color4B& color) {
    if (color != style_.textColor) {
        style_.textColor = color;
        // Colour changes no measurement, so the layout stays. Atlas glyphs get it when drawn; only
        // a picture of the whole text has to be rendered again.
        renderDirty_ = true;
    }
}

void Label::enableOutline(const Color4B& color, float width) {
    const int pixels = width > 0.f ? toPixels(width) : 0;
    // Widths are compared in whole pixels: at a scale of 1, going from 1 to 1.2 in the same colour
    // does nothing. A real change needs restyle, because the outline takes part in the text's size
    // and in the choice of font.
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
        // Goes through setContentSize so that the wrap width is chosen anew. A label without a box
        // passes an empty size; passing its present size would turn the measured size into a fixed
        // box.
        setContentSize(hasDimensions_ ? getContentSize() : Size());
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != style_.alignment) {
        style_.alignment = alignment;
        // Moves the text within its box at the next draw, and lines within a rendered picture need
        // rendering again. The measured size is not touched.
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
        // Cleared even if rendering failed, so a text that gives no picture is not tried again on
        // each frame, only after the next change.
        renderDirty_ = false;
    }
    return texture_.get();
}

bool Label::layoutFromAtlas() {
    fillGlyphs_.clear();
    outlineGlyphs_.clear();
    // Recorded before any early return, so that a text unfit for the atlas is not laid out again
    // at each draw.
    fontGeneration_ = FontCache::getInstance().generation();
    // The limit on code points also bounds the prefix buffer below: 24 of at most four bytes and
    // the closing zero make 97 bytes. This check has to come before the buffer is filled.
    if (text_.empty() || text_.find('\n') != std::string::npos ||
        utf8::codePointCount(text_) > kMostAtlasCodePoints) {
        return false;
    }
    FontCache& fonts = FontCache::getInstance();
    TTF_Font* fill = fonts.getFont(style_.fontFile, style_.fontPixels, 0);
    const int outline = style_.outlinePixels;
    TTF_Font* outlined =
        outline > 0 ? fonts.getFont(style_.fontFile, style_.fontPixels, outline) : nullptr;
    // A single line is the font's height plus the outline above and below, such as 20 + 2 * 2 =
    // 24. Any other measured height sends the text to the whole rendering.
    if (fill == nullptr || (outline > 0 && outlined == nullptr) ||
        textPixelHeight_ != TTF_FontHeight(fill) + 2 * outline) {  // wrapped into lines
        return false;
    }
    fillAtlas_ = &fonts.getAtlas(fill);
    outlineAtlas_ = outlined != nullptr ? &fonts.getAtlas(outlined) : nullptr;
    // SDL_ttf shapes the line itself (pair adjustments in fractions of a pixel included), so each
    // glyph goes where it ends the line cut after it: the width of that line less its own.
    char prefix[kMostAtlasCodePoints * 4 + 1];
    // Width in pixels of the line up to the last glyph placed, without the outline.
    int extent = 0;
    for (std::size_t offset = 0; offset < text_.size();) {
        const std::size_t length = utf8::codePointLength(text_, offset);
        const uint32_t codePoint = decodeAt(text_, offset, length);
        std::copy(text_.begin() + static_cast<std::ptrdiff_t>(offset),
                  text_.begin() + static_cast<std::ptrdiff_t>(offset + length), prefix + offset);
        offset += length;
        prefix[offset] = '\0';
        const GlyphAtlas::Glyph* glyph = fillAtlas_->glyph(codePoint);
        const GlyphAtlas::Glyph* ring =
            outlineAtlas_ != nullptr ? outlineAtlas_->glyph(codePoint) : nullptr;
        int lineWidth = 0;
        int lineHeight = 0;
        if (glyph == nullptr || (outlineAtlas_ != nullptr && ring == nullptr) ||
            TTF_SizeUTF8(fill, prefix, &lineWidth, &lineHeight) != 0 || lineWidth <= extent) {
            return false;  // no picture, or a glyph that ends short of the one before
        }
        // If the line is 10 wide after the first glyph and 18 after the second, whose picture is 9
        // wide, the second starts at 9 and overlaps the first by a pixel, as pair adjustment
        // intends.
        const int x = lineWidth - glyph->width;
        // The ring's picture reaches past the fill by the outline on each side, so the fill starts
        // that far in and down to sit in its middle. The cell pointers stay good as the atlas
        // gains glyphs, since an unordered_map does not move its elements.
        fillGlyphs_.push_back({glyph, x + outline, outline});
        if (ring != nullptr) {
            outlineGlyphs_.push_back({ring, x, 0});
        }
        extent = lineWidth;
    }
    // The placed glyphs must add up to the measured width, for example 18 + 2 * 2 = 22. If they do
    // not, the text is rendered whole.
    return extent + 2 * outline == textPixelWidth_;
}

void Label::drawFromAtlas(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Rect box = textRect();
    const Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    auto drawGlyphs = [&](const std::vector<PlacedGlyph>& glyphs, GlyphAtlas* atlas,
                          const Color4B& textColour) {
        // Asked for at each draw, because glyphs added by other labels may have replaced the
        // picture or made it taller since the layout.
        const Texture2D* texture = atlas->texture();
        if (texture == nullptr) {
            return;
        }
        const Color4B colour = premultipliedColor(
            multiply(tint, textColour), static_cast<uint8_t>(opacity * textColour.a / 255));
        const float pageWidth = static_cast<float>(texture->getPixelsWide());
        const float pageHeight = static_cast<float>(texture->getPixelsHigh());
        for (const PlacedGlyph& placed : glyphs) {
            const GlyphAtlas::Glyph& cell = *placed.cell;
            const float width = cell.width / scale;
            const float height = cell.height / scale;
            // Glyph positions run down from the top of the text and the node's y runs up. With the
            // top at 40 and a scale of 2, a glyph at y 4 and 20 pixels high has its lower edge at
            // 40 - 2 - 10 = 28.
            const Rect rect(box.getMinX() + placed.x / scale,
                            box.getMaxY() - placed.y / scale - height, width, height);
            // Worked out from the present page size: a cell at y 0 and 32 high spans v 0 to 0.25
            // on a page of 128, and 0 to 0.125 once the page has grown to 256.
            const TexRect tex{cell.x / pageWidth, cell.y / pageHeight,
                              (cell.x + cell.width) / pageWidth,
                              (cell.y + cell.height) / pageHeight};
            drawRect(queue, nodeToWorld, rect, colour, texture, tex);
        }
    };
    // The outline is drawn first so that the fill lies on top, even where the ring of one glyph
    // reaches into its neighbour.
    if (outlineAtlas_ != nullptr) {
        drawGlyphs(outlineGlyphs_, outlineAtlas_, style_.outlineColor);
    }
    drawGlyphs(fillGlyphs_, fillAtlas_, style_.textColor);
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    // Has to come before anything touches the glyphs: closing the fonts destroyed the atlases that
    // the stored pointers lead into.
    if (fontGeneration_ != FontCache::getInstance().generation()) {
        fromAtlas_ = layoutFromAtlas();  // the fonts it was laid out in are closed
    }
    if (fromAtlas_) {
        texture_ = RefPtr<Texture2D>();  // a rendering from before is not needed any more
        // With the picture dropped, this makes getTexture render afresh should the label later
        // leave the atlas; otherwise it would return nothing.
        renderDirty_ = true;
        drawFromAtlas(queue, nodeToWorld);
    } else if (const Texture2D* texture = getTexture()) {
        // Only the node's own tint and opacity are applied here; the text and outline colours are
        // part of the style the picture was rendered with.
        drawRect(queue, nodeToWorld, textRect(),
                 premultipliedColor(getDisplayedColor(), getDisplayedOpacity()), texture);
    }
}

}  // namespace engine
