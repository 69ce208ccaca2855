/*
 * Shows the online leaderboard: it asks the service for the selected tab's records and fills a
 * list with the player's own entry and a row for each further record. An answer travels from the
 * listener to loadLeaderboardRecordsDone(), which queues the records, and on to
 * startBuildingRows(), which has missing pictures decoded in the background. buildWaitingRows()
 * then runs each frame, waits for those decodes, packs the avatar pictures and adds a few rows at
 * a time. clearList() stops such a run, and answerNumber_ tells late decodes that their list is
 * gone. Once goBackScene() has set closed_, answers and saves are ignored.
 */
#include "profile/tov_hub_leaderboard_layer.h"

#include <algorithm>
#include <set>

#include "catalogue/catalogue.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/file_utils.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "profile/avatar_object.h"
#include "profile/player_rank.h"
#include "profile/tov_hub_alert_layer.h"
#include "profile/tov_hub_player_setting_layer.h"
#include "service/tov_hub_service.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

namespace {

const engine::Color4B kPanel(255, 236, 202, 255);
const engine::Color4B kHeaderBar(255, 113, 34, 255);
const engine::Color3B kListBackground(255, 195, 0);
const engine::Color4B kRowText(255, 113, 34, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
const char* const kNetworkErrorTitle = "NETWORK ERROR";
const char* const kCannotConnect = "Cannot connect to server, please try again later";
/// Rows built in one frame: each brings pictures and labels to draw for the first time.
constexpr std::size_t kRowsPerFrame = 3;
// The key of the per-frame step: scheduling and both places that unschedule it must use the same
// one.
const char* const kRowBuilding = "leaderboard rows";

/// A solid layer whose colour stays its own: what stands on it keeps its colours.
engine::LayerColor* solidLayer(const engine::Color4B& color, float width, float height) {
    auto* layer = engine::LayerColor::create(color, width, height);
    layer->setCascadeColorEnabled(false);
    layer->setCascadeOpacityEnabled(false);
    return layer;
}

// Setting the content size stretches the picture to the layout's measure, whatever its own size
// is.
engine::Sprite* sizedSprite(const std::string& picture, const engine::Size& size,
                            const engine::Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setContentSize(size);
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

// Passes the answer on to the layer. The layer must outlive its listener, so goBackScene() and the
// destructor both release the registration.
void LeaderboardLayerTovHubServiceListener::tovhRequestGameLeaderboardRecordsCallBack(
    bool success, std::vector<GamePlayerRecord> records) {
    layer_->loadLeaderboardRecordsDone(success, std::move(records));
}

// Gives an empty path for a code that is not two capitals or has no picture: "FR" can give a flag,
// "fr" and "FRA" cannot. The length is tested first, so both characters exist when they are read.
std::string flagPictureOf(const std::string& country) {
    // The code comes from the server and becomes part of a path.
    const bool twoCapitals = country.size() == 2 && country[0] >= 'A' && country[0] <= 'Z' &&
                             country[1] >= 'A' && country[1] <= 'Z';
    if (!twoCapitals) {
        return {};
    }
    const std::string picture = "tov_service/flags/" + country + ".png";
    return engine::FileUtils::getInstance()->isFileExist(picture) ? picture : std::string();
}

TovHubLeaderboardLayer* TovHubLeaderboardLayer::create() {
    return engine::create<TovHubLeaderboardLayer>();
}

TovHubLeaderboardLayer::~TovHubLeaderboardLayer() {
    // Taken away without closing (its scene was replaced): the service must not call into us.
    listener_.release();
    // The rows' avatars and flags are the leaderboard's own pictures.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTexturesUnder(kAvatarPictureRoot);
    cache->removeTexturesUnder("tov_service/flags/");
}

// The order matters: the list, the tabs and the indicator must exist before the first request,
// because loadLeaderboardRecords() clears the list and shows the indicator.
bool TovHubLeaderboardLayer::init() {
    if (!initDimLayer()) {
        return false;
    }
    const float u = layout_.serviceUnit;
    setName("leaderboardLayer");

    auto* panel = solidLayer(kPanel, layout_.visibleSize.width, layout_.visibleSize.height);
    panel->setName("leaderboardPanel");
    addChild(panel);
    buildHeader(panel);
    buildTabs(panel);

    list = engine::ScrollView::create();
    list->setName("leaderboardList");
    list->setBackGroundColor(kListBackground);
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The height left under the header (3u) and the tab strip (2.1u), less a bottom margin of
    // 0.5u: with u = 60 and a visible height of 1920 that is 1584.
    list->setContentSize(engine::Size(layout_.visibleSize.width - 0.5f * u,
                                      layout_.visibleSize.height - 2.1f * u - 3.f * u - 0.5f * u));
    list->setPosition(0.25f * u, 0.5f * u);
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    panel->addChild(list);

    // The indicator stands on the panel and not in the list, so clearList() does not remove it.
    loadingIndicator = addLoadingIndicator(panel);

    // Stands in for the menu's listener, which the service deletes as this one takes its place.
    listener_ = ServiceListenerRegistration(new LeaderboardLayerTovHubServiceListener(this));
    // Comes after the listener is registered, since the answer is delivered through it.
    loadLeaderboardRecords();
    return true;
}

void TovHubLeaderboardLayer::buildHeader(engine::Node* panel) {
    const float u = layout_.serviceUnit;
    auto* bar = solidLayer(kHeaderBar, layout_.visibleSize.width, 3.f * u);
    bar->setPosition(0.f, layout_.visibleSize.height - 3.f * u);
    panel->addChild(bar);
    addButton(bar, "tov_service/btn_back.png", "leaderboardBackButton", u,
              engine::Vec2(u, 1.25f * u), [this] { goBackScene(); });
    addLabel(bar, "LEADERBOARD", boldFont, 8.f, kWhite, engine::Vec2(0.5f, 0.5f),
             engine::Vec2(layout_.visibleSize.width / 2.f, 1.25f * u))
        ->setName("leaderboardTitle");
    addButton(bar, "tov_service/default_avatar.png", "leaderboardAvatarButton", u,
              engine::Vec2(layout_.visibleSize.width - u, 1.25f * u),
              [this] { openPlayerSetting(); });
}

// The strip is centred 4u below the top and 1.2u high, so it covers 3.4u to 4.6u, between the
// header's edge at 3u and the list's at 5.1u.
void TovHubLeaderboardLayer::buildTabs(engine::Node* panel) {
    const float u = layout_.serviceUnit;
    const float y = layout_.visibleSize.height - u - 3.f * u;
    const float centre = layout_.visibleSize.width / 2.f;
    panel->addChild(sizedSprite("tov_service/gui/btn_leaderboard_bg.png",
                                engine::Size(8.4f * u, 1.2f * u), engine::Vec2(centre, y)));
    // Each tab is 4.2u wide and centred 2.1u from the middle, so the two meet there and together
    // fill the 8.4u background.
    leftTab = makeTab("tov_service/gui/btn_leaderboard_left.png", leaderboardDefs[0].title,
                      "bestScoreTab", centre - 2.1f * u, y, 0);
    rightTab = makeTab("tov_service/gui/btn_leaderboard_right.png", leaderboardDefs[1].title,
                       "populationTab", centre + 2.1f * u, y, 1);
    panel->addChild(leftTab);
    panel->addChild(rightTab);
    // The selected tab is the disabled one. The state is set directly here because selectTab()
    // would also start a request, and the list does not exist yet.
    leftTab->setEnabled(false);
    rightTab->setEnabled(true);
    selectedIndex = 0;
}

engine::Button* TovHubLeaderboardLayer::makeTab(const char* normalPicture, const std::string& title,
                                                const char* name, float x, float y, int index) {
    const float u = layout_.serviceUnit;
    const char* selected = "tov_service/gui/btn_leaderboard.png";
    // The pressed and the disabled look share one picture, so a chosen tab keeps the look it had
    // under the finger.
    engine::Button* tab = engine::Button::create(normalPicture, selected, selected);
    tab->setName(name);
    tab->setScale9Enabled(true);
    tab->setContentSize(engine::Size(4.2f * u, 1.2f * u));
    tab->setPosition(x, y);
    tab->setTitleFontName(mediumFont);
    tab->setTitleFontSize(8.f);
    tab->setTitleText(title);
    tab->addTouchEndedCallback([this, index](engine::Button*) {
        playClickSound();
        selectTab(index);
    });
    return tab;
}

// Disabling the chosen tab marks it and also keeps a second tap on it from sending the same
// request again.
void TovHubLeaderboardLayer::selectTab(int index) {
    leftTab->setEnabled(index != 0);
    rightTab->setEnabled(index != 1);
    selectedIndex = index;
    loadLeaderboardRecords();
}

// Used for the first load, a tab change and a reload after a save; the old rows go at once, and
// the indicator shows until an answer has been handled.
void TovHubLeaderboardLayer::loadLeaderboardRecords() {
    clearList();
    loadingIndicator->setVisible(true);
    TovHubService::GetInstance()->requestGameLeaderboardRecords(
        leaderboardDefs[static_cast<std::size_t>(selectedIndex)].id, kPageSize);
}

// Brings row building back to its idle state, whether it was waiting for decodes, half done or
// finished. The queue, the counters and the nodes must be reset together, or the next answer would
// start from leftovers.
void TovHubLeaderboardLayer::clearList() {
    unschedule(kRowBuilding);
    waitingRows_.clear();
    nextRow_ = 0;
    // Goes together with the new answer number below. If five old decodes were still running and
    // the next list needed two, the old ones would otherwise count that list down to zero before
    // its pictures were ready.
    picturesDecoding_ = 0;
    waitingOwnAvatar_.reset();
    // The box is a child of the list and goes with its children below, so the pointer must not be
    // kept.
    ownAvatarBox_ = nullptr;
    ++answerNumber_;   // decodes still in flight belong to a list that is gone
    avatars_.clear();  // takes each avatar's sprites off its row
    list->removeAllChildrenWithCleanup(true);
}

void TovHubLeaderboardLayer::openPlayerSetting() {
    TovHubPlayerSettingLayer* setting = TovHubPlayerSettingLayer::create();
    if (setting == nullptr) {
        return;
    }
    setting->setPosition(0.f, 0.f);
    addChild(setting);
    // The editor is ours, but its saves may end after we closed: reload only while open.
    engine::RefPtr<TovHubLeaderboardLayer> self(this);
    setting->setOnSave([self] {
        if (!self->closed_) {
            self->loadLeaderboardRecords();
        }
    });
}

// Closes the leaderboard for good. It can be reached from the back button and from the failure
// alert, and closed_ makes a second call return at once.
void TovHubLeaderboardLayer::goBackScene() {
    if (closed_) {
        return;
    }
    closed_ = true;
    listener_.release();
    // Removing may free us, and a button of ours may be what called: keep what is needed first.
    engine::RefPtr<TovHubLeaderboardLayer> keepAlive(this);
    std::function<void()> onClose = std::move(onClose_);
    stopAllActions();
    // Unschedules the row building and drops the avatars while the list still exists; it has to
    // run before the list pointer is cleared.
    clearList();
    removeAllChildrenWithCleanup(true);
    // These nodes were held by the children just removed, so the plain pointers are cleared with
    // them.
    leftTab = rightTab = nullptr;
    list = nullptr;
    loadingIndicator = nullptr;
    removeFromParentAndCleanup(true);
    // Called last, when the layer has left its parent; keepAlive holds the object until this
    // method returns.
    if (onClose) {
        onClose();
    }
}

void TovHubLeaderboardLayer::showFailureAlert() {
    TovHubAlertLayer* alert = TovHubAlertLayer::create();
    if (alert == nullptr) {
        return;
    }
    alert->setPosition(0.f, 0.f);
    engine::RefPtr<TovHubLeaderboardLayer> self(this);
    // Closing the alert closes the whole leaderboard; the request is not tried again.
    alert->show(this, 1, kNetworkErrorTitle, kCannotConnect, [self] { self->goBackScene(); });
}

// Lays out the answer: the first record becomes the own entry at the top, the others wait to
// become rows.
void TovHubLeaderboardLayer::loadLeaderboardRecordsDone(bool success,
                                                        std::vector<GamePlayerRecord> records) {
    const float u = layout_.serviceUnit;
    if (closed_) {
        return;
    }
    if (!success) {
        showFailureAlert();  // the indicator keeps turning beneath it
        return;
    }
    // The list was cleared when the request went out, but another answer may have filled it since;
    // without this the two sets of rows would lie on top of each other.
    clearList();
    // 4u for the own entry and 2.2u for each further record: 21 records give 2.2u * 20 + 4u = 48u.
    // The empty case is separate because size() - 1 is unsigned and would wrap to a huge number.
    const float listHeight =
        records.empty() ? 4.f * u : 2.2f * u * static_cast<float>(records.size() - 1) + 4.f * u;
    // The list's container is never shorter than the list itself: a short list is laid out from
    // the container's top, or it would sit at the bottom of the list.
    const float contentHeight = std::max(listHeight, list->getContentSize().height);
    // The first record is shown as the own entry without a look at isMine, so the order of the
    // answer matters. A single record leaves no rows waiting, just the own avatar.
    if (!records.empty()) {
        addOwnEntry(records.front(), contentHeight);
        waitingRows_.assign(std::make_move_iterator(records.begin() + 1),
                            std::make_move_iterator(records.end()));
    }
    // Kept for buildWaitingRows(): rows added in later frames must be measured from the same top
    // as the own entry.
    rowsContentHeight_ = contentHeight;
    list->setInnerContainerSize(engine::Size(layout_.visibleSize.width, listHeight));
    list->scrollToTop(0.5f, true);
    startBuildingRows();
}

namespace {

// The list may hold empty paths for parts that show nothing; the callers skip those.
std::vector<std::string> avatarPictureList(const Avatar& avatar) {
    const AvatarPictures pictures = avatarPicturesOf(avatar);
    return {pictures.body,  pictures.brow,    pictures.eye,
            pictures.mouth, pictures.clothes, pictures.hair};
}

}  // namespace

// Names the pictures that addRow() will use for this record. Keep the two in step: a picture left
// out here is not decoded ahead, and has to be loaded while the row is being built.
std::vector<std::string> TovHubLeaderboardLayer::rowPictures(const GamePlayerRecord& record) {
    std::vector<std::string> pictures = avatarPictureList(record.avatar);
    pictures.push_back(record.isMine ? "tov_service/gui/leaderboard_cell_mine.png"
                                     : "tov_service/gui/leaderboard_cell.png");
    pictures.push_back(flagPictureOf(record.country));
    if (record.rank >= 1 && record.rank <= 3) {
        pictures.push_back("tov_service/gui/rank_" + std::to_string(record.rank) + ".png");
    }
    return pictures;
}

void TovHubLeaderboardLayer::startBuildingRows() {
    // The indicator turns until the last row is on the list.
    loadingIndicator->setVisible(!waitingRows_.empty());
    // With just the own avatar waiting, the building goes on although the indicator is already
    // hidden.
    if (waitingRows_.empty() && !waitingOwnAvatar_) {
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A set, because rows share pictures such as the cell or a flag: each path must be requested
    // and counted once.
    std::set<std::string> missing;
    const auto addMissing = [cache, &missing](const std::vector<std::string>& pictures) {
        for (const std::string& picture : pictures) {
            // Pictures already in the cache need no decode. If that holds for all of them, the
            // count is 0 and building starts at the next scheduled step.
            if (!picture.empty() && cache->getTextureForKey(picture) == nullptr) {
                missing.insert(picture);
            }
        }
    };
    if (waitingOwnAvatar_) {
        addMissing(avatarPictureList(*waitingOwnAvatar_));
    }
    for (const GamePlayerRecord& record : waitingRows_) {
        addMissing(rowPictures(record));
    }
    // The full count is set before the first request, so a callback that comes early still counts
    // down from the right number.
    picturesDecoding_ = static_cast<int>(missing.size());
    cache->keepPixelsForPacking(waitingAvatarPictures());  // packed once decoded
    const unsigned answer = answerNumber_;
    engine::RefPtr<TovHubLeaderboardLayer> self(this);
    for (const std::string& picture : missing) {
        // A picture that cannot be decoded is reported by the cache; its row draws without it.
        cache->addImageAsync(picture, [self, answer](engine::Texture2D*) {
            // The reference in `self` keeps the layer alive until the decode ends; the number
            // check ignores it if the list has been cleared meanwhile.
            if (self->answerNumber_ == answer) {
                --self->picturesDecoding_;
            }
        });
    }
    // An interval of 0 runs the step every frame until it is unscheduled.
    schedule([this](float) { buildWaitingRows(); }, 0.f, kRowBuilding);
}

// One step of the building, run once per frame. It does nothing until every requested picture has
// been answered, then adds rows until the queue is used up.
void TovHubLeaderboardLayer::buildWaitingRows() {
    const float u = layout_.serviceUnit;
    if (picturesDecoding_ > 0) {
        return;
    }
    // True for one step per answer: that step either moves nextRow_ on or, with no rows waiting,
    // ends the building. Packing must come before the avatars are made and before
    // waitingOwnAvatar_ is emptied, as it reads both waiting sets.
    if (nextRow_ == 0) {
        // Decoded now: the avatars are drawn from one atlas.
        packAvatarPictures();
    }
    if (waitingOwnAvatar_) {
        // The middle of the 3.5u box is at 1.75u; the avatar's width of 2.5u leaves 0.5u on each
        // side.
        addAvatar(ownAvatarBox_, *waitingOwnAvatar_, 2.5f * u, engine::Vec2(1.75f * u, 1.75f * u));
        waitingOwnAvatar_.reset();
    }
    // Spreads the work over frames: 20 waiting rows take seven steps, six of three rows and one of
    // two.
    for (std::size_t built = 0; built < kRowsPerFrame && nextRow_ < waitingRows_.size(); ++built) {
        addRow(waitingRows_[nextRow_], static_cast<int>(nextRow_), rowsContentHeight_);
        ++nextRow_;
    }
    // Also true straight away when no rows were waiting, so an own entry alone is finished in a
    // single step.
    if (nextRow_ == waitingRows_.size()) {
        unschedule(kRowBuilding);
        waitingRows_.clear();
        // Back to 0, so the next answer starts at its first row and packs its pictures again.
        nextRow_ = 0;
        loadingIndicator->setVisible(false);
    }
}

void TovHubLeaderboardLayer::packAvatarPictures() {
    engine::TextureCache::getInstance()->packIntoAtlas(waitingAvatarPictures());
}

// Lists each avatar picture once, in the order first met, the own avatar's first. It is called
// before decoding and again before packing; the waiting records do not change in between, so both
// calls give the same paths.
std::vector<std::string> TovHubLeaderboardLayer::waitingAvatarPictures() const {
    std::vector<std::string> paths;
    const auto add = [&paths](const Avatar& avatar) {
        for (const std::string& path : avatarPictureList(avatar)) {
            if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) {
                paths.push_back(path);
            }
        }
    };
    if (waitingOwnAvatar_) {
        add(*waitingOwnAvatar_);
    }
    for (const GamePlayerRecord& record : waitingRows_) {
        add(record.avatar);
    }
    return paths;
}

// Builds the own entry at once, except for its avatar. The entry is 4u high and its centre lies 2u
// below the top of the content, so it fills the space that the rows leave free.
void TovHubLeaderboardLayer::addOwnEntry(const GamePlayerRecord& record, float contentHeight) {
    const float u = layout_.serviceUnit;
    const float width = list->getContentSize().width;
    engine::Sprite* entry =
        sizedSprite("tov_service/gui/self_record_cell_2.png", engine::Size(width, 4.f * u),
                    engine::Vec2(width / 2.f, contentHeight - 2.f * u));
    entry->setName("ownEntry");
    list->addChild(entry);

    engine::Sprite* box =
        sizedSprite("tov_service/gui/avatar_box.png", engine::Size(3.5f * u, 3.5f * u),
                    engine::Vec2(2.f * u, 2.f * u));
    entry->addChild(box);
    // The avatar joins once its pictures are decoded, with the rows'.
    ownAvatarBox_ = box;
    waitingOwnAvatar_ = record.avatar;
    // Centred at 3.125u with a width of 0.75u, the button ends at 3.5u, flush with the right edge
    // of the box.
    addButton(box, "tov_service/gui/btn_edit.png", "ownEntryEditButton", 0.75f * u,
              engine::Vec2(3.125f * u, 0.375f * u), [this] { openPlayerSetting(); });

    // The fields start at 4u, right of the avatar box, and stop 0.25u before the entry's right
    // edge.
    const float fieldWidth = width - 4.25f * u;
    // Rank 5 reads "#5"; rank 0, which means no value yet, reads "NO RANK".
    const std::string rank = isRanked(record.rank) ? "#" + std::to_string(record.rank) : "NO RANK";
    const struct {
        const char* name;
        std::string text;
        float y;
    } fields[] = {{"ownEntryNickName", record.nickName, 3.25f * u},
                  {"ownEntryRank", rank, 2.f * u},
                  {"ownEntryValue", std::to_string(record.value), 0.75f * u}};
    for (const auto& field : fields) {
        engine::Sprite* background =
            sizedSprite("tov_service/gui/textfield_bg.png", engine::Size(fieldWidth, u),
                        engine::Vec2(4.f * u + fieldWidth / 2.f, field.y));
        entry->addChild(background);
        addLabel(background, field.text, mediumFont, 9.f, kWhite, engine::Vec2(0.f, 0.5f),
                 engine::Vec2(0.25f * u, u / 2.f))
            ->setName(field.name);
    }
}

// Builds one row; `index` counts from 0 and sets both the row's place and its name.
void TovHubLeaderboardLayer::addRow(const GamePlayerRecord& record, int index,
                                    float contentHeight) {
    const float u = layout_.serviceUnit;
    const float width = layout_.visibleSize.width - u;
    // Row 0 is centred 5.3u below the top and 2u high, so it covers 4.3u to 6.3u, under the 4u own
    // entry. Each next row lies 2.2u lower, which leaves a gap of 0.2u.
    engine::Sprite* row =
        sizedSprite(record.isMine ? "tov_service/gui/leaderboard_cell_mine.png"
                                  : "tov_service/gui/leaderboard_cell.png",
                    engine::Size(width, 2.f * u),
                    engine::Vec2(list->getContentSize().width / 2.f,
                                 contentHeight - 5.3f * u - 2.2f * u * static_cast<float>(index)));
    row->setName("leaderboardRow" + std::to_string(index));
    list->addChild(row);

    const engine::Vec2 rankAt(u, u);
    // The first three places show a medal picture instead of the number; rowPictures() tests the
    // same range to have it decoded in time.
    if (record.rank >= 1 && record.rank <= 3) {
        engine::Sprite* medal =
            sizedSprite("tov_service/gui/rank_" + std::to_string(record.rank) + ".png",
                        engine::Size(u, u), rankAt);
        medal->setName("rankPicture");
        row->addChild(medal);
    } else {
        addLabel(row, std::to_string(record.rank), mediumFont, 8.f, kRowText,
                 engine::Vec2(0.5f, 0.5f), rankAt)
            ->setName("rankLabel");
    }
    addAvatar(row, record.avatar, 1.5f * u, engine::Vec2(2.5f * u, u));
    addLabel(row, record.nickName, mediumFont, 8.f, kRowText, engine::Vec2(0.f, 0.5f),
             engine::Vec2(4.f * u, 1.4f * u))
        ->setName("nickName");
    addLabel(row, std::to_string(record.value), italicFont, 8.f, kRowText, engine::Vec2(0.f, 0.5f),
             engine::Vec2(4.f * u, 0.6f * u))
        ->setName("value");
    const std::string flag = flagPictureOf(record.country);
    // Without a flag picture the row simply keeps that place free.
    if (!flag.empty()) {
        engine::Sprite* picture =
            sizedSprite(flag, engine::Size(u, 0.75f * u), engine::Vec2(width - u, u));
        picture->setName("flag");
        row->addChild(picture);
    }
}

// The anchor decides how a text grows: (0, 0.5) fixes its left edge at `at`, so long names run to
// the right, while (0.5, 0.5) keeps it centred there.
engine::Label* TovHubLeaderboardLayer::addLabel(engine::Node* parent, const std::string& text,
                                                const std::string& font, float size,
                                                const engine::Color4B& color,
                                                const engine::Vec2& anchor,
                                                const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// Adds an avatar drawn `width` wide and keeps its object in avatars_.
void TovHubLeaderboardLayer::addAvatar(engine::Node* parent, const Avatar& avatar, float width,
                                       const engine::Vec2& at) {
    auto object = std::make_unique<AvatarObject>(avatar);
    // The scale comes from the body picture's own width: a picture 180 wide shown at 90 gets 0.5.
    // An avatar's body falls back to picture 0, so a width to divide by is expected here.
    object->setScale(width / object->getContentSize().width);
    object->setPosition(at);
    object->getMainSprite()->setName("avatar");
    parent->addChild(object->getMainSprite());
    // The object has to be stored: its destructor takes the sprites off their parent, so letting
    // it go here would empty the row again.
    avatars_.push_back(std::move(object));
}

// The button is returned already attached to `parent`; `onClick` is moved into it, so the layer
// keeps no copy.
engine::Button* TovHubLeaderboardLayer::addButton(engine::Node* parent, const char* picture,
                                                  const char* name, float width,
                                                  const engine::Vec2& at,
                                                  std::function<void()> onClick) {
    engine::Button* button = createClickButton(picture, std::move(onClick));
    button->setName(name);
    scaleToWidth(button, width);
    button->setPosition(at);
    parent->addChild(button);
    return button;
}
