/*
 * Checks the order in which a round's popups and videos take their turn. RoundPopups reaches the
 * scene through hooks; here they write into a list of events or read two flags, so a test compares
 * the list to see what ran, in which order and how often. A video is out until its outcome is
 * reported, and an ending waits until neither a video nor busy work stands in its way.
 */
#include "stacking/round_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_helper.h"
#include "engine/scene/scene.h"
#include "tests/support/game_scene_test.h"

namespace {

class RoundPopupsTest : public stackvale::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // No video loaded: every video asked for closes unearned on the next frame.
        AdsHelper::GetInstance()->rewardedStatus = ADS_NOT_LOADED;
        RoundPopups::Hooks hooks;
        hooks.scene = scene_;
        hooks.closeClosable = [this] { events_.push_back("closed what can close"); };
        // The hooks read the flags at the time of the call, so a test can change them in the
        // middle of a round.
        hooks.isBusy = [this] { return busy_; };
        hooks.sceneLeft = [this] { return left_; };
        hooks.videoDone = [this] { events_.push_back("video done"); };
        popups_ = std::make_unique<RoundPopups>(hooks);
    }
    void TearDown() override {
        // Deleted before the base class takes the scene down, since the hooks hold a pointer to
        // it.
        popups_.reset();
        GameSceneTest::TearDown();
    }
    std::function<void(bool)> noteOutcome() {
        return [this](bool earned) { events_.push_back(earned ? "earned" : "not earned"); };
    }

    std::unique_ptr<RoundPopups> popups_;
    std::vector<std::string> events_;
    bool busy_ = false;
    bool left_ = false;
};

TEST_F(RoundPopupsTest, AVideoRunsItsContinuationOnceHoweverOftenItsOutcomeIsReported) {
    popups_->showVideo(VideoReward::freeDiamonds, noteOutcome());
    EXPECT_EQ(popups_->videoOutFor(), VideoReward::freeDiamonds);
    runFrames(1);  // nothing to show: closed before its reward
    EXPECT_EQ(popups_->videoOutFor(), std::nullopt);
    // A failed show and a dismissal may both report the same video.
    popups_->videoClosed(true);
    EXPECT_EQ(events_, (std::vector<std::string>{"video done", "not earned"}));

    events_.clear();
    popups_->showVideo(VideoReward::bonus, noteOutcome());
    // The other way round: the earned report comes first, and the unearned one on the next frame
    // is dropped.
    popups_->videoClosed(true);
    runFrames(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"video done", "earned"}));
}

TEST_F(RoundPopupsTest, AnEndingClosesWhatCanCloseAndWaitsForBusyWorkAndTheVideo) {
    busy_ = true;
    popups_->showVideo(VideoReward::luckyWheel, noteOutcome());
    // The closable popups go at once, but both the video and the busy flag hold the ending back.
    popups_->openWhenSettled([this] { events_.push_back("ending"); });
    EXPECT_EQ(events_, (std::vector<std::string>{"closed what can close"}));
    // The video's outcome sets off another try, hence the second round of closing before the
    // ending is put off again.
    runFrames(1);  // the video's outcome comes first; the busy work still holds the ending
    EXPECT_EQ(events_, (std::vector<std::string>{"closed what can close", "video done",
                                                 "not earned", "closed what can close"}));
    busy_ = false;
    events_.clear();
    popups_->settled();
    // The first call opens the ending and uses it up, so the second finds nothing waiting.
    popups_->settled();
    EXPECT_EQ(events_, (std::vector<std::string>{"closed what can close", "ending"}));
}

TEST_F(RoundPopupsTest, NothingOpensOrRunsOnceTheSceneIsLeft) {
    popups_->showVideo(VideoReward::continueRound, noteOutcome());
    popups_->openWhenSettled([this] { events_.push_back("ending"); });
    left_ = true;
    // The video closes on this frame, but with the scene left neither the video-done hook nor the
    // continuation runs, and settled() does not open the ending.
    runFrames(1);
    popups_->settled();
    EXPECT_EQ(events_, (std::vector<std::string>{"closed what can close"}));
}

}  // namespace
