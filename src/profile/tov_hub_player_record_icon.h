// The main menu's small badge of the local player: his avatar on a frame with his best-score rank
// beneath; a tap on it calls the click handler it was made with. Only one exists at a time, so
// what it shows is kept in the class's shared fields.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/node.h"
#include "service/player_records.h"

namespace engine {
class Button;
class Label;
}  // namespace engine
class AvatarObject;

class TovHubPlayerRecordIcon : public engine::Node {
  public:
    /// Keeps the three values in the shared fields and builds an icon 1.5 by 2 `boxSize` big.
    static TovHubPlayerRecordIcon* createWithData(GamePlayerRecord record, float boxSize,
                                                  std::function<void()> callback);
    /// Shows another record: its avatar, and "#" with its rank, or "NO RANK" past 1000.
    void setGamePlayerRecord(GamePlayerRecord record);

    /// The record shown.
    static GamePlayerRecord gamePlayerRecord;
    /// The icon's size unit.
    static float boxSize;
    /// Called when a touch ends on the icon.
    static std::function<void()> onClick;

    AvatarObject* getAvatar() const { return avatar_.get(); }
    engine::Label* getRankLabel() const { return rankLabel_; }
    engine::Button* getButton() const { return button_; }

    bool init() override;
    ~TovHubPlayerRecordIcon() override;

  private:
    friend TovHubPlayerRecordIcon* engine::create<TovHubPlayerRecordIcon>();
    TovHubPlayerRecordIcon();

    std::unique_ptr<AvatarObject> avatar_;
    engine::Label* rankLabel_ = nullptr;
    engine::Button* button_ = nullptr;
};
