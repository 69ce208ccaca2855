// The diamond counter of the rounds and the main menu: a holder with the player's diamonds and a
// diamond icon. Diamonds a flight or shower brings are stored when they are granted and only
// shown when they arrive, so that closing the game mid-flight loses nothing and nothing is added
// twice; meanwhile the label shows the stored diamonds minus those still on their way.
//
//   DiamondCounter counter(scene, {right - 4.5f * u, top - 2.25f * u}, u,
//   CoinIconPlacement::Beside); counter.grant(5000);   // stored now
//   ...                    // the shower flies
//   counter.arrive(5000);  // the label catches up, with a sparkle
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

/// Where the diamond icon stands: beside the holder (the rounds' HUD) or inside it (the menu).
enum class CoinIconPlacement { Beside, Inside };

class DiamondCounter {
  public:
    /// A counter not yet built; build() puts it on screen.
    DiamondCounter() = default;
    /// Builds the counter at once (see build()).
    DiamondCounter(engine::Node* parent, const engine::Vec2& centre, float unit,
                   CoinIconPlacement placement);
    DiamondCounter(const DiamondCounter&) = delete;
    DiamondCounter& operator=(const DiamondCounter&) = delete;

    /// Adds the holder (8u x 1.5u centred at `centre`, z 10) with its label and the icon to
    /// `parent`; beside: the icon at (centre x - 3.25u, centre y), z 11; inside: a child of the
    /// holder at (0.75u, 0.75u).
    void build(engine::Node* parent, const engine::Vec2& centre, float unit,
               CoinIconPlacement placement);

    /// Spends or credits at once (a spend the diamonds do not cover takes nothing), saved, shown;
    /// a sparkle when delta > 0.
    void updateCoinValue(int delta);
    /// Stores `amount` now; the label waits for arrive().
    void grant(int amount);
    /// Diamonds the store was credited with elsewhere (in one write with what they pay for) are
    /// on their way: the label waits for arrive().
    void expectArrival(int amount);
    /// Granted diamonds reach the counter: the label catches up by `amount`, with a sparkle.
    void arrive(int amount);
    /// Shows the store's totalCoin again (minus what is still on its way), after a change made
    /// elsewhere such as a tower unlock.
    void refresh();
    /// Diamonds granted that have not arrived yet.
    int inFlight() const { return inFlight_; }

    /// The icon's centre in world space, where flights and showers head.
    engine::Vec2 iconWorldPosition() const;
    /// Above a popup layer at 20: holder z 21, icon z 22.
    void raise();
    /// Back to holder z 10, icon z 11.
    void lower();

    engine::Sprite* holder() const { return holder_.get(); }
    engine::Label* label() const { return label_.get(); }
    engine::Sprite* icon() const { return icon_.get(); }
    float unit() const { return unit_; }

  private:
    void showValue();
    void sparkle();

    engine::RefPtr<engine::Sprite> holder_;
    engine::RefPtr<engine::Label> label_;
    engine::RefPtr<engine::Sprite> icon_;
    float unit_ = 0.f;
    int inFlight_ = 0;
};
