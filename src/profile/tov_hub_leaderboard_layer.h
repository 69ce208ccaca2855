// The leaderboards, full screen over the main menu: a header with the way back and the way to the
// avatar editor, two tabs ("Best Score" and "Population"), and a list with the local player's own
// entry on top and one row per ranked player below. While it is open the service's listener is
// its own; closing takes that listener off and leaves none.
//
// Every answer rebuilds the whole list, so the list always shows the last answer to arrive. An
// answer that comes after the layer has gone finds no listener of it installed and goes nowhere.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "profile/tov_hub_dim_layer.h"
#include "service/player_records.h"
#include "service/service_listener_registration.h"
#include "service/tov_hub_service_listener.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class AvatarObject;
class TovHubLeaderboardLayer;

/// Hands the leaderboard answers to its layer; the other results are not the layer's.
class LeaderboardLayerTovHubServiceListener : public TovHubServiceListener {
  public:
    explicit LeaderboardLayerTovHubServiceListener(TovHubLeaderboardLayer* layer) : layer_(layer) {}
    void tovhRequestGameLeaderboardRecordsCallBack(bool success,
                                                   std::vector<GamePlayerRecord> records) override;

  private:
    TovHubLeaderboardLayer* layer_;
};

/// The flag picture of a country code, or empty when there is none to show: only two capital
/// letters name a flag, and only when its picture exists.
std::string flagPictureOf(const std::string& country);

class TovHubLeaderboardLayer : public TovHubDimLayer {
  public:
    /// Rows one request asks for.
    static constexpr int kPageSize = 25;

    /// Builds the layer, installs its listener and asks for the first leaderboard.
    static TovHubLeaderboardLayer* create();
    bool init() override;
    ~TovHubLeaderboardLayer() override;

    /// Called once the layer has closed itself.
    void setOnCloseCallBack(std::function<void()> callback) { onClose_ = std::move(callback); }
    /// Clears the list, shows the loading indicator and asks for the selected leaderboard.
    void loadLeaderboardRecords();
    /// Builds the list from an answer, or shows the network alert when it failed.
    void loadLeaderboardRecordsDone(bool success, std::vector<GamePlayerRecord> records);
    /// Takes the listener off, removes the layer and calls the on-close callback.
    void goBackScene();
    /// True once the layer has closed itself.
    bool isClosed() const { return closed_; }

    /// Index into leaderboardDefs of the tab shown.
    int selectedIndex = 0;
    engine::Button* leftTab = nullptr;
    engine::Button* rightTab = nullptr;
    engine::ScrollView* list = nullptr;
    engine::Sprite* loadingIndicator = nullptr;
    std::string boldFont = kServiceBoldFont;
    std::string mediumFont = kServiceMediumFont;
    std::string italicFont = kServiceItalicFont;

  private:
    friend TovHubLeaderboardLayer* engine::create<TovHubLeaderboardLayer>();
    TovHubLeaderboardLayer() = default;

    void buildHeader(engine::Node* panel);
    void buildTabs(engine::Node* panel);
    engine::Button* makeTab(const char* normalPicture, const std::string& title, const char* name,
                            float x, float y, int index);
    void selectTab(int index);
    /// Opens the avatar editor over the list; a save reloads the list when the editor closes.
    void openPlayerSetting();
    void clearList();
    void showFailureAlert();
    /// Packs the pictures of the avatars waiting to be shown into one atlas, so each avatar is
    /// one batch.
    void packAvatarPictures();
    /// The avatar pictures of the own entry and the rows waiting to be built, each once.
    std::vector<std::string> waitingAvatarPictures() const;
    void addOwnEntry(const GamePlayerRecord& record, float contentHeight);
    void addRow(const GamePlayerRecord& record, int index, float contentHeight);
    /// The pictures a row of `record` shows.
    static std::vector<std::string> rowPictures(const GamePlayerRecord& record);
    /// Decodes the waiting rows' pictures off the main thread, then builds the rows a few a
    /// frame: a long answer never costs one long frame.
    void startBuildingRows();
    void buildWaitingRows();
    /// A label of `font` at `size` points in `color`.
    engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font,
                            float size, const engine::Color4B& color, const engine::Vec2& anchor,
                            const engine::Vec2& at);
    /// An avatar on `parent`, `width` points wide at `at`; the layer keeps it with the list.
    void addAvatar(engine::Node* parent, const Avatar& avatar, float width, const engine::Vec2& at);
    /// A clicking button of `picture`, `width` points wide, on `parent`.
    engine::Button* addButton(engine::Node* parent, const char* picture, const char* name,
                              float width, const engine::Vec2& at, std::function<void()> onClick);

    ServiceListenerRegistration listener_;
    std::vector<std::unique_ptr<AvatarObject>> avatars_;
    std::vector<GamePlayerRecord> waitingRows_;  ///< the answer's rows not built yet, in order
    std::size_t nextRow_ = 0;
    /// The own entry's avatar while its pictures decode, and the box it goes in.
    std::optional<Avatar> waitingOwnAvatar_;
    engine::Node* ownAvatarBox_ = nullptr;
    float rowsContentHeight_ = 0.f;
    int picturesDecoding_ = 0;
    unsigned answerNumber_ = 0;  ///< counts the answers shown, so late decodes are told apart
    std::function<void()> onClose_;
    bool closed_ = false;
};
