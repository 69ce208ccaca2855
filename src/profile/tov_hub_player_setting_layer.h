// The online player's profile editor: a popup with a live avatar preview, the player's id, a
// nickname field, a strip of part tabs, a bar of eight colours and a grid of the pieces of the
// selected part. It loads the profile when it opens and stores it on SAVE; closing after at least
// one successful save calls the on-save callback once. Answers that arrive after the editor has
// gone do nothing.
//
//   auto* editor = TovHubPlayerSettingLayer::create();
//   editor->setPosition(0, 0);
//   leaderboard->addChild(editor);
//   editor->setOnSave([leaderboard] { leaderboard->loadLeaderboardRecords(); });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "profile/avatar.h"
#include "profile/tov_hub_dim_layer.h"
#include "service/player_identity_models.h"

class AvatarObject;
struct AvatarPartTab;

namespace engine {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace engine

class TovHubPlayerSettingLayer : public TovHubDimLayer {
  public:
    /// An editor that has asked for the profile, autoreleased.
    static TovHubPlayerSettingLayer* create();
    ~TovHubPlayerSettingLayer() override;

    bool init() override;

    /// Called when the editor closes after a successful save.
    void setOnSave(std::function<void()> callback) { onSave_ = std::move(callback); }
    /// Closes the editor: it leaves its parent, then reports a save if there was one.
    void goBackToParent();

    /// The answer to the profile request.
    void onLoadingPlayerDoneCallback(bool success, PlayerDetailModel model);

    /// Touch handlers of a part tab, a piece and a colour button.
    void btnAvatarTabCallback(engine::Button* button);
    void btnAvatarPartCallback(engine::Button* button);
    void btnColorCallback(engine::Button* button);

    /// Rebuilds the piece grid for the selected tab, then applies the colour.
    void reloadAvatarPartPieces();
    /// Tints or swaps the piece pictures for the selected colour and stores it in the avatar
    /// (hair, brow and eye tabs only).
    void reloadAvatarPartColors();

    /// The avatar as edited so far.
    const Avatar& getEditedAvatar() const { return editedAvatar_; }
    int getSelectedTab() const { return selectedTab_; }
    int getSelectedPiece() const { return selectedPiece_; }
    int getSelectedColor() const { return selectedColor_; }
    int getPieceCount() const { return pieceCount_; }
    /// True once a save has succeeded.
    bool isSaved() const { return saved_; }
    AvatarObject* getPreview() const { return preview_.get(); }

    /// Tags of the piece pictures inside each piece button and of the colour buttons (+ colour).
    static constexpr int kPiecePictureTag = 200;
    static constexpr int kColorButtonTag = 1000;

    /// Names of the nodes a player (or a bot) looks for; tab buttons are "tab_" + part name,
    /// piece buttons "piece_" + number and colour buttons "color_" + number.
    static constexpr const char* kPopupName = "settingPopup";
    static constexpr const char* kPieceListName = "pieceList";
    static constexpr const char* kColorBarName = "colorBar";
    static constexpr const char* kTabStripName = "tabStrip";
    static constexpr const char* kMoreTabsLeftName = "moreTabsLeft";
    static constexpr const char* kMoreTabsRightName = "moreTabsRight";
    static constexpr const char* kPreviewBoxName = "previewBox";
    static constexpr const char* kNickNameFieldName = "nickNameField";
    static constexpr const char* kEditButtonName = "editNickNameButton";
    static constexpr const char* kIdLabelName = "idLabel";
    static constexpr const char* kSaveButtonName = "saveButton";
    static constexpr const char* kCloseButtonName = "closeButton";

    /// Messages of the failure alerts.
    static constexpr const char* kAlertTitle = "NETWORK ERROR";
    static constexpr const char* kLoadFailedMessage =
        "Cannot connect to server, please try again later";
    static constexpr const char* kSaveFailedMessage =
        "An error has occurred, please try again later.";
    /// Longest nickname, in characters.
    static constexpr int kNickNameMaxLength = 13;

    std::string boldFont = kServiceBoldFont;
    std::string mediumFont = kServiceMediumFont;
    std::string mediumItalicFont = kServiceItalicFont;

  private:
    friend TovHubPlayerSettingLayer* engine::create<TovHubPlayerSettingLayer>();
    TovHubPlayerSettingLayer();

    /// Builds the popup once its pictures are decoded, and shows the profile if it came first.
    void buildPopup();
    void buildInnerPanel(engine::Node* popup);
    void buildTabStrip(engine::Node* popup);
    /// Shows a hint at each end of the tab strip that has more tabs beyond it.
    void showTabStripHints();
    void buildProfileRow(engine::Node* popup);
    void buildActionButtons(engine::Node* popup);
    /// A button whose picture is scaled to `height`, titled in the bold font.
    engine::Button* titledButton(const std::string& picture, const std::string& title,
                                 float height);
    engine::Button* pieceButton(const AvatarPartTab& tab, int piece, float gridHeight);
    /// Shows the popup (editing) or the turning indicator (loading, saving).
    void showBusy(bool busy);
    void save();
    void onSaveDone(bool success);
    void markOnlySelected(engine::Node* container, int selectedTag);
    void renderPreview();
    /// The tab selected now.
    const AvatarPartTab& selectedTab() const;
    /// True when the editor has closed or been taken off its parent.
    bool isGone() const { return closed_ || getParent() == nullptr; }

    engine::Sprite* popup_ = nullptr;  ///< none until its pictures are decoded
    int picturesDecoding_ = 0;
    /// The profile's answer when it came before the popup was built.
    std::optional<std::pair<bool, PlayerDetailModel>> waitingDetail_;
    engine::Sprite* loading_ = nullptr;
    engine::Sprite* previewBox_ = nullptr;
    std::unique_ptr<AvatarObject> preview_;
    engine::TextField* nickNameField_ = nullptr;
    engine::Label* idLabel_ = nullptr;
    engine::ScrollView* tabStrip_ = nullptr;
    engine::Sprite* moreTabsLeft_ = nullptr;
    engine::Sprite* moreTabsRight_ = nullptr;
    engine::Node* colorBar_ = nullptr;
    engine::ScrollView* pieceList_ = nullptr;

    Avatar editedAvatar_;
    int selectedTab_;
    int selectedPiece_ = 0;
    int selectedColor_ = 0;
    int pieceCount_ = 0;
    bool saved_ = false;
    bool closed_ = false;
    std::function<void()> onSave_;
};
