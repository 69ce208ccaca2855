/*
 * Lets the player edit his avatar and nickname in a popup and sends the result to the service.
 * Opening starts two independent jobs, the profile request and the decoding of the popup's
 * pictures; the popup is filled once both are done, in whichever order they finish. From then on
 * editedAvatar_ is the working copy: tab, piece and colour taps change it and redraw the preview,
 * and nothing reaches the service until save. Selection is shown by disabling the chosen button,
 * and button tags carry the tab, piece or colour a tap stands for. Service and decoding callbacks
 * hold a reference to the layer and check that it is not gone before they touch its nodes.
 */
#include "profile/tov_hub_player_setting_layer.h"

#include <utility>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"
#include "profile/avatar_object.h"
#include "profile/avatar_part_tabs.h"
#include "profile/tov_hub_alert_layer.h"
#include "service/tov_hub_service.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

namespace {

constexpr float kPieceButtonWidth = 2.25f;  // in u, as the grid's pitch of 2.5 u leaves a gap
constexpr float kPiecePictureScale = 0.9f;
// 16.2 u, room for six tabs at the strip's pitch of 2.7 u.
constexpr int kTabStripWidthInTenthsOfU = 162;

/// A button with its selected picture for pressed and disabled, clicking before it acts.
engine::Button* selectableButton(const std::string& pictureStem,
                                 std::function<void(engine::Button*)> onClick) {
    // The selected picture doubles as the disabled one, so disabling a button through
    // markOnlySelected both highlights it and stops it from being tapped again.
    engine::Button* button = engine::Button::create(pictureStem + ".png", pictureStem + "_sel.png",
                                                    pictureStem + "_sel.png");
    button->addTouchEndedCallback([onClick = std::move(onClick)](engine::Button* pressed) {
        playClickSound();
        onClick(pressed);
    });
    return button;
}

/// Centres `picture` on `button`, nine tenths as wide: the avatar pictures are drawn larger than
/// the piece frame, and would spill over it at their own size.
void addPiecePicture(engine::Button* button, engine::Sprite* picture, int tag) {
    // Position and width are in the button's own unscaled coordinates, so a scale put on the
    // button afterwards carries the picture along. A button 200 wide gets a picture 180 wide.
    const engine::Size& size = button->getContentSize();
    picture->setPosition(size.width / 2.f, size.height / 2.f);
    scaleToWidth(picture, kPiecePictureScale * size.width);
    // Only a tagged picture is found again by reloadAvatarPartColors; an untagged one, such as the
    // body behind a piece, keeps its look when the colour changes.
    if (tag != engine::Node::kInvalidTag) {
        picture->setTag(tag);
    }
    button->addChild(picture);
}

}  // namespace

TovHubPlayerSettingLayer* TovHubPlayerSettingLayer::create() {
    return engine::create<TovHubPlayerSettingLayer>();
}

// Starts on a real tab's tag, so the selection is valid before any profile has arrived.
TovHubPlayerSettingLayer::TovHubPlayerSettingLayer() : selectedTab_(avatarPartTabs[0].tag) {}

TovHubPlayerSettingLayer::~TovHubPlayerSettingLayer() {
    // The editor's tabs show every piece of every part: they go with it.
    engine::TextureCache::getInstance()->removeTexturesUnder(kAvatarPictureRoot);
}

namespace {

/// Every picture the popup is built from, and the first tab's pieces.
std::vector<std::string> popupPictures() {
    const std::string gui = "tov_service/gui/";
    std::vector<std::string> pictures = {gui + "account_setting_popup_bg.png",
                                         gui + "account_setting_inner_bg.png",
                                         gui + "part_scroll_bg.png",
                                         gui + "tab_strip_more.png",
                                         gui + "avatar_preview_box.png",
                                         gui + "textfield_bg.png",
                                         gui + "btn_edit.png",
                                         gui + "btn_green.png",
                                         gui + "btn_red.png",
                                         gui + "btn_part_bg.png",
                                         gui + "btn_part_bg_sel.png"};
    for (int i = 0; i < kAvatarColorCount; ++i) {
        pictures.push_back(gui + "btn_color_" + std::to_string(i) + ".png");
        pictures.push_back(gui + "btn_color_" + std::to_string(i) + "_sel.png");
    }
    for (const AvatarPartTab& tab : avatarPartTabs) {
        pictures.push_back(gui + "btn_part_" + tab.name + ".png");
        pictures.push_back(gui + "btn_part_" + tab.name + "_sel.png");
    }
    for (int i = 0; i < kAvatarBodyPieces; ++i) {
        pictures.push_back(avatarPartPicture("body", i));
    }
    // Of the pieces, only the bodies and the first tab's are listed, because that tab is the one
    // shown when the popup opens and each of its buttons draws a body behind the piece.
    for (int i = 0; i < avatarPartTabs[0].pieceCount; ++i) {
        pictures.push_back(avatarPartPicture(avatarPartTabs[0].name, i));
    }
    return pictures;
}

}  // namespace

bool TovHubPlayerSettingLayer::init() {
    if (!initDimLayer()) {
        return false;
    }
    loading_ = addLoadingIndicator(this);
    // Works before the popup exists: showBusy skips a null popup and just shows the indicator.
    showBusy(true);

    // The answers may come after the editor has closed: they hold the layer until then.
    engine::RefPtr<TovHubPlayerSettingLayer> self(this);
    // An answer that beats the pictures is not lost: onLoadingPlayerDoneCallback parks it until
    // buildPopup has run.
    TovHubService::GetInstance()->requestPlayerDetail(
        [self](bool success, PlayerDetailModel model) {
            if (!self->isGone()) {
                self->onLoadingPlayerDoneCallback(success, std::move(model));
            }
        });
    // Decoding the popup's pictures here would stall the frame that opens the editor; they are
    // decoded off the main thread while the profile loads.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    std::vector<std::string> missing;
    for (const std::string& picture : popupPictures()) {
        if (cache->getTextureForKey(picture) == nullptr) {
            missing.push_back(picture);
        }
    }
    // The full count is set before the first decode is requested; counting up inside the loop
    // could let an early callback reach zero and build the popup with pictures still outstanding.
    picturesDecoding_ = static_cast<int>(missing.size());
    // With everything cached no decode callback will ever come, so the popup has to be built here.
    if (missing.empty()) {
        buildPopup();
    }
    for (const std::string& picture : missing) {
        cache->addImageAsync(picture, [self](engine::Texture2D*) {
            // The decrement comes first so that it happens even when the layer is gone. With three
            // pictures missing the count goes 2, 1, 0, and only the last callback builds the
            // popup. The texture itself is not looked at.
            if (--self->picturesDecoding_ == 0 && !self->isGone()) {
                self->buildPopup();
            }
        });
    }
    return true;
}

// Runs once per editor, after the last picture is decoded. The panel, strip, row and buttons it
// builds are what onLoadingPlayerDoneCallback fills, which is why a non-null popup_ serves as the
// sign that an answer can be handled.
void TovHubPlayerSettingLayer::buildPopup() {
    const float u = layout_.serviceUnit;
    popup_ = engine::Sprite::create("tov_service/gui/account_setting_popup_bg.png");
    popup_->setContentSize({9.f * u, 16.5f * u});
    popup_->setPosition(layout_.visibleSize.width / 2.f, layout_.visibleSize.height / 2.f);
    popup_->setName(kPopupName);
    addChild(popup_);
    buildInnerPanel(popup_);
    buildTabStrip(popup_);
    buildProfileRow(popup_);
    buildActionButtons(popup_);
    // Called again although init did so already: popup_ was null then, and the new popup must stay
    // hidden until the profile is in it.
    showBusy(true);
    if (waitingDetail_) {
        // The parked answer is moved out and cleared before it is handled, so it is used a single
        // time.
        auto [success, model] = std::move(*waitingDetail_);
        waitingDetail_.reset();
        onLoadingPlayerDoneCallback(success, std::move(model));
    }
}

void TovHubPlayerSettingLayer::buildInnerPanel(engine::Node* popup) {
    const float u = layout_.serviceUnit;
    engine::Sprite* panel = engine::Sprite::create("tov_service/gui/account_setting_inner_bg.png");
    // Anchored at its bottom left corner, so the position is that corner: 8.5 u wide from 0.25 u
    // leaves an equal margin in the 9 u popup.
    panel->setAnchorPoint({0.f, 0.f});
    panel->setContentSize({8.5f * u, 11.5f * u});
    panel->setPosition(0.25f * u, 0.25f * u);
    popup->addChild(panel);

    auto* listBackground = engine::Sprite::create("tov_service/gui/part_scroll_bg.png");
    listBackground->setContentSize({8.f * u, 8.f * u});
    listBackground->setPosition(4.25f * u, 6.f * u);
    panel->addChild(listBackground);

    pieceList_ = engine::ScrollView::create();
    pieceList_->setDirection(engine::ScrollView::Direction::Vertical);
    pieceList_->setContentSize({8.f * u, 7.8f * u});
    pieceList_->setPosition(0.f, 0.1f * u);
    pieceList_->setScrollBarEnabled(false);
    pieceList_->setName(kPieceListName);
    listBackground->addChild(pieceList_);

    colorBar_ = engine::Node::create();
    colorBar_->setContentSize({8.5f * u, u});
    colorBar_->setPosition(0.f, 10.25f * u);
    colorBar_->setName(kColorBarName);
    panel->addChild(colorBar_);
    for (int i = 0; i < kAvatarColorCount; ++i) {
        engine::Button* button =
            selectableButton("tov_service/gui/btn_color_" + std::to_string(i),
                             [this](engine::Button* pressed) { btnColorCallback(pressed); });
        // The tag carries the colour index; btnColorCallback subtracts kColorButtonTag to get it
        // back.
        button->setTag(kColorButtonTag + i);
        button->setName("color_" + std::to_string(i));
        scaleToWidth(button, u);
        // Buttons one u wide stand side by side from 0.25 u on, so the 8.5 u bar has room for
        // eight with the same margin at the right.
        button->setPosition(0.75f * u + static_cast<float>(i) * u, 0.5f * u);
        colorBar_->addChild(button);
    }
}

// The strip is a 9 u window on a wider inner container, so some tabs start out of sight; the two
// arrow pictures at its ends tell the player that there is more to scroll to.
void TovHubPlayerSettingLayer::buildTabStrip(engine::Node* popup) {
    const float u = layout_.serviceUnit;
    tabStrip_ = engine::ScrollView::create();
    tabStrip_->setDirection(engine::ScrollView::Direction::Horizontal);
    tabStrip_->setContentSize({9.f * u, u});
    tabStrip_->setInnerContainerSize({static_cast<float>(kTabStripWidthInTenthsOfU) * u / 10.f, u});
    tabStrip_->setPosition(0.f, 12.f * u);
    tabStrip_->setScrollBarEnabled(false);
    tabStrip_->setName(kTabStripName);
    popup->addChild(tabStrip_);

    float tabScale = 0.f;
    for (std::size_t k = 0; k < avatarPartTabs.size(); ++k) {
        const AvatarPartTab& tab = avatarPartTabs[k];
        engine::Button* button =
            selectableButton(std::string("tov_service/gui/btn_part_") + tab.name,
                             [this](engine::Button* pressed) { btnAvatarTabCallback(pressed); });
        button->setTag(tab.tag);
        button->setName(std::string("tab_") + tab.name);
        if (k == 0) {
            // Every tab takes the factor that makes the hair tab one unit high.
            scaleToHeight(button, u);
            tabScale = button->getScale();
        }
        button->setScale(tabScale);
        // Centres lie at 1.35 u, 4.05 u, 6.75 u and so on, half a pitch in from the left; a sixth
        // tab at 14.85 u ends exactly at 16.2 u.
        button->setPosition(1.35f * u + 2.7f * u * static_cast<float>(k), 0.5f * u);
        tabStrip_->addChild(button);
    }

    const auto hint = [&](const char* name, float x, bool pointsLeft) {
        engine::Sprite* sprite = engine::Sprite::create("tov_service/gui/tab_strip_more.png");
        sprite->setName(name);
        sprite->setContentSize({0.7f * u, u});
        sprite->setFlippedX(pointsLeft);
        sprite->setPosition(x, 12.5f * u);
        // The higher z-order keeps the hint in front of the strip, which is added without one.
        popup->addChild(sprite, 1);
        return sprite;
    };
    moreTabsLeft_ = hint(kMoreTabsLeftName, 0.35f * u, true);
    moreTabsRight_ = hint(kMoreTabsRightName, 8.65f * u, false);
    showTabStripHints();
    // The direct call above sets the hints for the first display; the timer keeps them right while
    // the strip is dragged.
    schedule([this](float) { showTabStripHints(); }, 0.f, "tab strip hints");
}

void TovHubPlayerSettingLayer::showTabStripHints() {
    // The inner container moves left as the strip scrolls towards its last tab.
    const float offset = tabStrip_->getInnerContainerPosition().x;
    // The container's x at the end of the scroll, a negative number: 9 u - 16.2 u = -7.2 u. At x 0
    // only the right hint shows, at -7.2 u only the left one, in between both.
    const float furthest =
        tabStrip_->getContentSize().width - tabStrip_->getInnerContainerSize().width;
    // Keeps a hint from showing when the strip rests a rounding error, or a hair's breadth, away
    // from its end.
    const float slack = 0.05f * layout_.serviceUnit;
    moreTabsLeft_->setVisible(offset < -slack);
    moreTabsRight_->setVisible(offset > furthest + slack);
}

void TovHubPlayerSettingLayer::buildProfileRow(engine::Node* popup) {
    const float u = layout_.serviceUnit;
    previewBox_ = engine::Sprite::create("tov_service/gui/avatar_preview_box.png");
    previewBox_->setContentSize({3.f * u, 3.f * u});
    // Clear of the frame's rounded corner.
    previewBox_->setPosition(1.95f * u, 14.55f * u);
    previewBox_->setName(kPreviewBoxName);
    popup->addChild(previewBox_);

    auto* fieldBackground = engine::Sprite::create("tov_service/gui/textfield_bg.png");
    fieldBackground->setContentSize({5.25f * u, u});
    fieldBackground->setPosition(6.f * u, 15.75f * u);
    popup->addChild(fieldBackground);
    const engine::Size& fieldSize = fieldBackground->getContentSize();

    nickNameField_ = engine::TextField::create("Nick name", mediumFont, 8.f);
    nickNameField_->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    nickNameField_->setMaxLength(kNickNameMaxLength);
    nickNameField_->setString("");
    nickNameField_->setCursorEnabled(true);
    // The field's touch area reaches from the left edge to just before the edit button.
    nickNameField_->setContentSize({fieldSize.width - u, fieldSize.height});
    // Moved left by half of the unit taken off the width, which keeps the left edge in place: 4.25
    // u wide around 2.125 u covers 0 to 4.25 u, and the edit button starts at 4.3 u.
    nickNameField_->setPosition(fieldSize.width / 2.f - 0.5f * u, fieldSize.height / 2.f);
    nickNameField_->setName(kNickNameFieldName);
    fieldBackground->addChild(nickNameField_);

    // The button edits nothing itself; it gives the field the keyboard, as a tap on the field
    // would.
    auto* editButton = createClickButton("tov_service/gui/btn_edit.png",
                                         [this] { nickNameField_->attachWithIME(); });
    scaleToWidth(editButton, 0.9f * u);
    editButton->setPosition(4.75f * u, 0.5f * u);
    editButton->setName(kEditButtonName);
    fieldBackground->addChild(editButton);

    // The id comes from the service object when the popup is built, not from the loaded profile,
    // and is not refreshed afterwards.
    idLabel_ = engine::Label::createWithTTF(
        "ID: " + std::to_string(TovHubService::GetInstance()->playerId), boldFont, 5.f);
    idLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Anchored at the top right, so a longer id grows to the left and stays inside the popup.
    idLabel_->setAnchorPoint({1.f, 1.f});
    idLabel_->setPosition(8.5f * u, 14.75f * u);
    idLabel_->setName(kIdLabelName);
    popup->addChild(idLabel_);
}

engine::Button* TovHubPlayerSettingLayer::titledButton(const std::string& picture,
                                                       const std::string& title, float height) {
    engine::Button* button = engine::Button::create(picture);
    button->setTitleFontName(boldFont);
    // The font size is in the picture's own unscaled units and shrinks with the button: a picture
    // 120 high gets size 60, and scaled down to 40 high its title looks 20 high.
    button->setTitleText(title);
    // The title fills half the button's height, whatever the picture's resolution.
    button->setTitleFontSize(button->getContentSize().height * 0.5f);
    scaleToHeight(button, height);
    return button;
}

void TovHubPlayerSettingLayer::buildActionButtons(engine::Node* popup) {
    const float u = layout_.serviceUnit;
    engine::Button* saveButton = titledButton("tov_service/gui/btn_green.png", "SAVE", u);
    saveButton->setPosition(2.f * u, 1.25f * u);
    saveButton->setName(kSaveButtonName);
    // Saving leaves the editor open; only closing ends it and reports the save.
    saveButton->addTouchEndedCallback([this](engine::Button*) {
        playClickSound();
        save();
    });
    popup->addChild(saveButton);

    engine::Button* closeButton = titledButton("tov_service/gui/btn_red.png", "CLOSE", u);
    closeButton->setPosition(7.f * u, 1.25f * u);
    closeButton->setName(kCloseButtonName);
    closeButton->addTouchEndedCallback([this](engine::Button*) {
        playClickSound();
        goBackToParent();
    });
    popup->addChild(closeButton);
}

// Popup and indicator are never visible together, so while a request runs there is no button on
// screen to start a second one.
void TovHubPlayerSettingLayer::showBusy(bool busy) {
    if (popup_ != nullptr) {
        popup_->setVisible(!busy);
    }
    loading_->setVisible(busy);
}

void TovHubPlayerSettingLayer::onLoadingPlayerDoneCallback(bool success, PlayerDetailModel model) {
    // The pictures are still decoding: keep the answer, success or failure, and let buildPopup
    // call this method again with it.
    if (popup_ == nullptr) {
        waitingDetail_.emplace(success, std::move(model));
        return;
    }
    showBusy(false);
    if (!success) {
        engine::RefPtr<TovHubPlayerSettingLayer> self(this);
        // Without a profile there is nothing to edit, so dismissing the alert closes the editor.
        // The callback holds the layer, which may otherwise be freed before the alert is answered.
        TovHubAlertLayer::create()->show(this, 1, kAlertTitle, kLoadFailedMessage,
                                         [self] { self->goBackToParent(); });
        return;
    }
    const float u = layout_.serviceUnit;
    // Numbers nothing can draw would otherwise be shown as empty and saved back as they came.
    editedAvatar_ = avatarInEditorRange(model.avatar);
    preview_ = std::make_unique<AvatarObject>(editedAvatar_);
    // Fits the preview at 2.2 u into the 3 u box, centred at 1.5 u.
    preview_->setScale(2.2f * u / preview_->getContentSize().width);
    preview_->setPosition({1.5f * u, 1.5f * u});
    previewBox_->addChild(preview_->getMainSprite());
    selectedTab_ = avatarPartTabs[0].tag;
    selectedColor_ = 0;
    nickNameField_->setString(model.nickName);
    // Has to come after editedAvatar_ and selectedTab_ are set: it takes the piece and colour to
    // mark from them.
    reloadAvatarPartPieces();
}

// Falls back to the first tab when the tag matches none, so callers can use the result without a
// check.
const AvatarPartTab& TovHubPlayerSettingLayer::selectedTab() const {
    const AvatarPartTab* tab = avatarPartTabByTag(selectedTab_);
    return tab != nullptr ? *tab : avatarPartTabs[0];
}

void TovHubPlayerSettingLayer::btnAvatarTabCallback(engine::Button* button) {
    if (avatarPartTabByTag(button->getTag()) == nullptr) {
        return;
    }
    selectedTab_ = button->getTag();
    reloadAvatarPartPieces();
}

// Enables each button in the container except the one with `selectedTag`, which also undoes the
// previous selection. A tag that matches no button leaves them all enabled; children that are not
// buttons are left alone.
void TovHubPlayerSettingLayer::markOnlySelected(engine::Node* container, int selectedTag) {
    for (engine::Node* child : container->getChildren()) {
        if (auto* button = dynamic_cast<engine::Button*>(child)) {
            button->setEnabled(button->getTag() != selectedTag);
        }
    }
}

// Rebuilds the piece list for the selected tab. Piece and colour are read from the edited avatar
// first, because pieceButton draws with selectedColor_; the closing reloadAvatarPartColors writes
// that colour back and redraws the preview on tabs with a colour bar.
void TovHubPlayerSettingLayer::reloadAvatarPartPieces() {
    markOnlySelected(tabStrip_->getInnerContainer(), selectedTab_);

    const AvatarPartTab& tab = selectedTab();
    // The tab holds a pointer to a member of Avatar, so the same code works on hair, eyes or body
    // without a switch.
    const AvatarPiece& piece = editedAvatar_.*tab.piece;
    pieceCount_ = tab.pieceCount;
    selectedColor_ = avatarColorIndex(piece.color);
    selectedPiece_ = piece.part;
    colorBar_->setVisible(tab.hasColorBar);

    pieceList_->removeAllChildrenWithCleanup(true);
    const float u = layout_.serviceUnit;
    // Rounds up to whole rows of three: 6 pieces make 2 rows, 7 make 3.
    const int rows = (pieceCount_ + 2) / 3;
    const float gridHeight = 1.5f * u + 2.25f * u * static_cast<float>(rows);
    for (int i = 0; i < pieceCount_; ++i) {
        pieceList_->addChild(pieceButton(tab, i, gridHeight));
    }
    markOnlySelected(pieceList_->getInnerContainer(), tab.tag + selectedPiece_);
    pieceList_->setInnerContainerSize({pieceList_->getContentSize().width, gridHeight});
    reloadAvatarPartColors();
}

engine::Button* TovHubPlayerSettingLayer::pieceButton(const AvatarPartTab& tab, int piece,
                                                      float gridHeight) {
    const float u = layout_.serviceUnit;
    engine::Button* button =
        selectableButton("tov_service/gui/btn_part_bg",
                         [this](engine::Button* pressed) { btnAvatarPartCallback(pressed); });
    // The tag is the tab's plus the piece number; btnAvatarPartCallback and the eye recolouring
    // subtract the tab's tag again.
    button->setTag(tab.tag + piece);
    button->setName("piece_" + std::to_string(piece));
    const int column = piece % 3;
    const int row = piece / 3;
    const float listWidth = pieceList_->getContentSize().width;
    // In the 8 u list the columns are centred at 1.5 u, 4 u and 6.5 u. Rows count down from the
    // top because y grows upwards: piece 5 is column 2, row 1, at 6.5 u and 3.75 u below the top.
    button->setPosition((listWidth - 7.5f * u) / 2.f + 1.25f * u + 2.5f * u * column,
                        gridHeight - 1.25f * u - 2.5f * u * row);

    if (tab.piece == &Avatar::body) {
        addPiecePicture(button, engine::Sprite::create(avatarPartPicture("body", piece)),
                        engine::Node::kInvalidTag);
    } else {
        // Other parts are shown on the body currently chosen. A body change needs no refresh here,
        // since switching tabs builds the buttons anew.
        addPiecePicture(button,
                        engine::Sprite::create(avatarPartPicture("body", editedAvatar_.body.part)),
                        engine::Node::kInvalidTag);
        // Eyes have a picture of their own for each colour, while the other coloured parts have
        // one picture that is tinted.
        const bool isEye = tab.piece == &Avatar::eye;
        engine::Sprite* picture = engine::Sprite::create(
            isEye ? avatarEyePicture(piece, selectedColor_) : avatarPartPicture(tab.name, piece));
        if (tab.hasColorBar && !isEye) {
            picture->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
            picture->setColor(avatarColorOf(selectedColor_));
        }
        addPiecePicture(button, picture, kPiecePictureTag);
    }
    // Scaled last, with the pictures already on it, so they shrink along with the frame.
    scaleToWidth(button, kPieceButtonWidth * u);
    return button;
}

void TovHubPlayerSettingLayer::btnAvatarPartCallback(engine::Button* button) {
    const AvatarPartTab& tab = selectedTab();
    const int piece = button->getTag() - tab.tag;
    // Guards the avatar against a tag outside the tab's range, which would be stored as a piece
    // number.
    if (piece < 0 || piece >= tab.pieceCount) {
        return;
    }
    AvatarPiece& edited = editedAvatar_.*tab.piece;
    edited.part = piece;
    // A body takes just the piece number; its colour field stays as it was loaded.
    if (tab.piece != &Avatar::body) {
        edited.color = selectedColor_;
    }
    selectedPiece_ = piece;
    // The pictures do not depend on which piece is chosen, so moving the mark is enough and the
    // list keeps its scroll position.
    markOnlySelected(pieceList_->getInnerContainer(), button->getTag());
    renderPreview();
}

void TovHubPlayerSettingLayer::btnColorCallback(engine::Button* button) {
    const int color = button->getTag() - kColorButtonTag;
    if (color < 0 || color >= kAvatarColorCount) {
        return;
    }
    // The piece buttons are recoloured in place rather than rebuilt; reloadAvatarPartColors also
    // stores the colour in the avatar.
    selectedColor_ = color;
    reloadAvatarPartColors();
}

void TovHubPlayerSettingLayer::reloadAvatarPartColors() {
    const AvatarPartTab& tab = selectedTab();
    if (!tab.hasColorBar) {
        return;
    }
    const bool isEye = tab.piece == &Avatar::eye;
    for (engine::Node* child : pieceList_->getInnerContainer()->getChildren()) {
        // Finds the part's own picture and passes over the body behind it, which carries no such
        // tag.
        auto* picture = dynamic_cast<engine::Sprite*>(child->getChildByTag(kPiecePictureTag));
        if (picture == nullptr) {
            continue;
        }
        if (isEye) {
            picture->setTexture(avatarEyePicture(child->getTag() - tab.tag, selectedColor_));
        } else {
            picture->setColor(avatarColorOf(selectedColor_));
        }
    }
    (editedAvatar_.*tab.piece).color = selectedColor_;
    // Drawn after the new colour has been stored, since the preview shows editedAvatar_ and not
    // the selection fields.
    renderPreview();
    markOnlySelected(colorBar_, kColorButtonTag + selectedColor_);
}

void TovHubPlayerSettingLayer::renderPreview() {
    // There is no preview until a profile has loaded successfully.
    if (preview_) {
        preview_->renderAvatar(editedAvatar_);
    }
}

void TovHubPlayerSettingLayer::save() {
    showBusy(true);
    engine::RefPtr<TovHubPlayerSettingLayer> self(this);
    // Sends the whole avatar and the nickname, changed or not. The callback keeps the layer alive
    // until the answer, even if it leaves the screen first.
    TovHubService::GetInstance()->requestUpdatePlayer(
        editedAvatar_, nickNameField_->getString(),
        [self](bool success, PlayerUpdateResponseModel) {
            if (!self->isGone()) {
                self->onSaveDone(success);
            }
        });
}

void TovHubPlayerSettingLayer::onSaveDone(bool success) {
    showBusy(false);
    if (success) {
        // Remembered until the editor closes. It is not cleared by a later save that fails, so one
        // success is enough for the report.
        saved_ = true;
        return;
    }
    // The popup is visible again with the edits intact, so the player can try once more after the
    // alert.
    TovHubAlertLayer::create()->show(getParent(), 1, kAlertTitle, kSaveFailedMessage, [] {});
}

void TovHubPlayerSettingLayer::goBackToParent() {
    // A second call, for instance from an alert's callback after the editor has closed, must not
    // remove the layer or report again.
    if (closed_) {
        return;
    }
    closed_ = true;
    // Leaving the parent may free the editor: take what the report needs first.
    const bool saved = saved_;
    std::function<void()> onSave = std::move(onSave_);
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    // Uses the local copies alone, because the layer's fields may be gone by now. Closing without
    // a successful save reports nothing.
    if (saved && onSave) {
        onSave();
    }
}
