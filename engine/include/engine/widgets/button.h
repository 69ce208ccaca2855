// A push button: normal, pressed and disabled pictures, an optional centred title, and a callback
// when a touch that began on it ends on it. It claims and swallows the touches that begin on it,
// shows the pressed picture while the finger is on it, and, disabled, shows the disabled picture
// and ignores touches. Without a pressed picture it shrinks while held and springs back (drawn
// only: touches still meet its whole size); without a disabled picture it is drawn greyed. With
// nine-slice on, resizing stretches only the picture's centre, so its corners keep their shape.
// Inside a scroll view a drag scrolls the view and cancels the press.
#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "engine/widgets/press_scale.h"

namespace engine {

class ScrollView;

/// Widths in picture points of the corners that nine-slice keeps unstretched.
struct CapInsets {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    bool isZero() const { return left == 0.f && right == 0.f && top == 0.f && bottom == 0.f; }
};

class Button : public Node {
  public:
    /// Called with the button when a touch ends on it.
    using Callback = std::function<void(Button*)>;

    /// A button from picture paths; empty pressed or disabled paths show the normal picture.
    /// nullptr (and a missing-picture report) when a named picture cannot be loaded.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");

    /// Changes the normal picture, as a switch between on and off does; pressed and disabled
    /// pictures stay. The button takes the new picture's size unless nine-slice is on. False, and
    /// the old picture kept, when the new one cannot be loaded.
    bool loadTextureNormal(const std::string& normalImage);

    /// Enables or disables the button; disabling also ends a press in progress.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// True while a claimed finger is on the button.
    bool isHighlighted() const { return highlighted_; }
    /// Sets the one callback run when a press ends on the button.
    void addTouchEndedCallback(const Callback& callback) { onTouchEnded_ = callback; }

    /// Resizing stretches the centre of the picture only.
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }
    /// Zero insets (the default) keep a third of the picture at each side.
    void setCapInsets(const CapInsets& insets) { capInsets_ = insets; }
    const CapInsets& getCapInsets() const { return capInsets_; }

    /// The title shows once both text and font are set.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    /// The title's TrueType font file.
    void setTitleFontName(const std::string& fontFile);
    /// Title size in points.
    void setTitleFontSize(float points);
    /// Title text colour.
    void setTitleColor(const Color3B& color);
    /// The title, once text and font are set; nullptr before.
    Label* getTitleLabel() const { return title_; }

    /// The picture on show now (normal, pressed or disabled).
    const Texture2D* getCurrentTexture() const;
    /// The scale the button is drawn at now on top of its own: below 1 while pressed without a
    /// pressed picture, 1 at rest.
    float getPressScale() const { return pressScale_.scale(); }
    /// What the picture's and the title's colours are multiplied by when the button is disabled
    /// and has no disabled picture.
    static constexpr Color3B kDisabledShade{150, 150, 150};

    /// Leaving the scene ends a press in progress; its lift will never arrive.
    void onExit() override;
    /// Stretches the picture (nine-slice when on) and re-centres the title.
    void setContentSize(const Size& size) override;
    /// Draws the current picture, in nine slices when on.
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;
    /// Draws the button and its children shrunk about its centre while the press look shows.
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;
    /// Set-up after allocation; false when a named picture cannot be loaded.
    bool initWithImages(const std::string& normalImage, const std::string& pressedImage,
                        const std::string& disabledImage);

  protected:
    Button();

  private:
    bool hitTest(const Touch* touch) const;
    /// Starts the press look's move when there is no pressed picture.
    void setHighlighted(bool highlighted);
    /// Greyed when disabled without a disabled picture.
    Color3B lookColour(const Color3B& colour) const;
    void onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void refreshTitle();
    /// The inner container's scroll view this button sits in, if any.
    ScrollView* enclosingScrollView() const;

    RefPtr<Texture2D> normalPicture_, pressedPicture_, disabledPicture_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;  // the finger started scrolling instead
    RefPtr<Touch> pressingTouch_;  // the finger on it, which its scroll view waits on too
    bool scale9Enabled_ = false;
    CapInsets capInsets_;
    Callback onTouchEnded_;
    PressScale pressScale_;
    Label* title_ = nullptr;  // a child, retained by the tree
    std::string titleText_, titleFont_;
    float titleSize_ = 12.f;
    Color3B titleColor_ = Color3B::white();
};

}  // namespace engine
