// A one-line text entry: shows a placeholder (in its own colour) while empty, takes typing while
// attached to the keyboard (a tap attaches it, a tap elsewhere or the return key detaches it),
// limits its text to a number of characters (code points, not bytes), and blinks a cursor at the
// end of the text while attached. Listeners hear of attach, detach, insert and delete.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/widgets/label.h"

namespace engine {

class Touch;

class TextField : public Node {
  public:
    enum class EventType { Attach, Detach, Insert, Delete };
    using Callback = std::function<void(TextField*, EventType)>;
    /// Seconds the cursor stays on, then off.
    static constexpr float kCursorBlinkInterval = 0.5f;

    /// An empty field in `fontFile` at `fontSize` points; nullptr when the font cannot be opened.
    static TextField* create(const std::string& placeholder, const std::string& fontFile,
                             float fontSize);

    /// Replaces the text, cut to the maximum length.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The text shown while the field is empty.
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    /// Colour of the placeholder.
    void setPlaceHolderColor(const Color4B& color);
    /// Colour of typed text and of the cursor.
    void setTextColor(const Color4B& color);
    /// Most characters the text may hold; 0 for no limit.
    void setMaxLength(std::size_t codePoints);
    std::size_t getMaxLength() const { return maxLength_; }
    /// Shows a blinking cursor while attached (off by default).
    void setCursorEnabled(bool enabled) { cursorEnabled_ = enabled; }
    bool isCursorEnabled() const { return cursorEnabled_; }
    /// Where the text sits when the field has a size of its own.
    void setTextHorizontalAlignment(TextHAlignment alignment);
    /// Gives the field a fixed touch area; without one it is as large as its text.
    void setContentSize(const Size& size) override;

    /// Starts taking typing and asks for the keyboard.
    void attachWithIME();
    /// Stops taking typing and lets the keyboard go.
    void detachWithIME();
    bool isAttached() const { return attached_; }
    /// Whether the blinking cursor is showing at this moment.
    bool isCursorShowing() const { return attached_ && cursorEnabled_ && cursorOn_; }
    /// Sets the one listener for attach, detach, insert and delete.
    void addEventListener(const Callback& callback) { callback_ = callback; }

    /// Typing, as the keyboard delivers it: inserts what still fits.
    void insertText(const std::string& text);
    /// Removes the last character.
    void deleteBackward();

    /// The label showing the text or the placeholder.
    Label* getLabel() const { return label_; }

    /// Leaving the scene lets the keyboard go.
    void onExit() override;
    /// Blinks the cursor; scheduled every frame while running.
    void update(float dt) override;
    /// Draws the cursor when it is showing; the label draws the text.
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;
    /// Set-up after allocation; false when the font cannot be opened.
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontFile,
                             float fontSize);

  protected:
    TextField();
    ~TextField() override;

  private:
    bool hitTest(const Touch* touch) const;
    void refreshLabel();
    void notify(EventType type);

    Label* label_ = nullptr;  // a child, retained by the tree
    std::string text_;
    std::string placeholder_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{127, 127, 127, 255};
    std::size_t maxLength_ = 0;
    bool cursorEnabled_ = false;
    bool fixedSize_ = false;
    TextHAlignment alignment_ = TextHAlignment::Left;
    bool attached_ = false;
    bool cursorOn_ = true;
    float blinkTime_ = 0.f;
    Callback callback_;
};

}  // namespace engine
