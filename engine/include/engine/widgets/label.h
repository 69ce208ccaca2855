// A text node drawn with a TrueType font: colour, optional outline, word wrap at a maximum line
// width and horizontal alignment. Its content size is the measured size of the text in points,
// unless a content size is set: then the text keeps its natural size inside that box, wraps at its
// width (without a maximum line width of its own) and is aligned in it both ways.
// Text is rendered at font size x content scale factor for sharpness, once per change of text or
// style, and reused until the next change. Short single-line text (scores, counters, prices) is
// drawn glyph by glyph from the font's glyph atlas instead, so a change costs no rendering.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/widgets/text_style.h"

namespace engine {

class GlyphAtlas;
struct GlyphAtlasCell;

class Label : public Node {
  public:
    /// A label in `fontFile` (asset or absolute path) at `fontSize` points; nullptr when the font
    /// cannot be opened. `maxLineWidth` in points, 0 for no wrapping.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, float maxLineWidth = 0.f,
                                TextHAlignment alignment = TextHAlignment::Left);

    /// Changes the text; the size is re-measured at once, the pixels on the next draw.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Font size in points.
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }
    /// The font file as given at creation.
    const std::string& getFontFile() const { return style_.fontFile; }
    /// The colour the glyphs are rendered in (the node colour tints it further).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.textColor; }
    /// Draws an outline `width` points wide around the glyphs; it adds to the content size.
    void enableOutline(const Color4B& color, float width);
    /// Back to glyphs without an outline.
    void disableOutline() { enableOutline(style_.outlineColor, 0.f); }
    float getOutlineWidth() const { return outlineWidth_; }
    /// Lines wrap at this width in points; 0 turns wrapping off.
    void setMaxLineWidth(float points);
    float getMaxLineWidth() const { return maxLineWidth_; }
    /// How lines of different widths line up, and where the text sits in a set content size.
    void setHorizontalAlignment(TextHAlignment alignment);
    /// Where the text sits vertically in a set content size.
    void setVerticalAlignment(TextVAlignment alignment) { verticalAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return verticalAlignment_; }
    /// A fixed box for the text; a zero size goes back to the measured size.
    void setContentSize(const Size& size) override;
    /// The measured size of the text in points, whatever the content size.
    const Size& getTextSize() const { return textSize_; }
    /// Height of one line of text in points, outline included, whatever the text.
    float getLineHeight() const;
    TextHAlignment getHorizontalAlignment() const { return style_.alignment; }

    /// The rendered text (pixels at the content scale factor), rendered now if the text or style
    /// changed since the last call; nullptr for empty text. Labels drawn from the glyph atlas
    /// render it only when asked here.
    const Texture2D* getTexture();
    /// Whether the text is drawn from the glyph atlas (decided at every change).
    bool isDrawnFromGlyphAtlas() const { return fromAtlas_; }

    /// Draws the text at its measured size within the content box.
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

    /// Set-up after allocation; false when the font cannot be opened.
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     float maxLineWidth, TextHAlignment alignment);

  protected:
    Label();

  private:
    /// Re-measures after a change and drops the rendering.
    void restyle();
    /// Where the measured text lies in the content box.
    Rect textRect() const;
    /// Lays the text out as glyphs of the atlases; false when it must be rendered whole: more
    /// than one line, long, a glyph the atlas cannot hold, or SDL_ttf would place it otherwise.
    bool layoutFromAtlas();
    void drawFromAtlas(RenderQueue& queue, const AffineTransform& nodeToWorld);

    /// A glyph's cell in its atlas and where it goes, in pixels from the text's top left.
    struct PlacedGlyph {
        const GlyphAtlasCell* cell;
        int x, y;
    };

    std::string text_;
    float fontSize_ = 0.f;
    float outlineWidth_ = 0.f;
    float maxLineWidth_ = 0.f;
    bool hasDimensions_ = false;
    Size textSize_;
    TextVAlignment verticalAlignment_ = TextVAlignment::Top;
    TextStyle style_;
    RefPtr<Texture2D> texture_;
    bool renderDirty_ = true;
    int textPixelWidth_ = 0;
    int textPixelHeight_ = 0;
    bool fromAtlas_ = false;
    unsigned fontGeneration_ = 0;  ///< the font cache's, when the glyphs were laid out
    GlyphAtlas* fillAtlas_ = nullptr;
    GlyphAtlas* outlineAtlas_ = nullptr;
    std::vector<PlacedGlyph> fillGlyphs_;
    std::vector<PlacedGlyph> outlineGlyphs_;  ///< drawn first, under every fill glyph
};

}  // namespace engine
