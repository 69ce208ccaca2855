// Actions that change a node's opacity and colour. Fades go to an opacity (FadeIn to 255,
// FadeOut to 0); TintTo goes to a colour; TintBy adds signed amounts to the 8-bit channels,
// wrapping around past 255 or below 0, so a repeated small tint cycles through the channel.
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// Fades the node's opacity to the given value.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

  private:
    uint8_t start_ = 255;
    uint8_t end_;
};

/// Fades to fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades to fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

/// Tints the node's colour to the given one.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}
    Color3B start_;
    Color3B end_;
};

/// Adds signed amounts to the colour's channels, wrapping around modulo 256.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

  private:
    TintBy(float duration, int16_t r, int16_t g, int16_t b)
        : ActionInterval(duration), deltaR_(r), deltaG_(g), deltaB_(b) {}
    Color3B start_;
    int16_t deltaR_, deltaG_, deltaB_;
};

}  // namespace engine
