/*
 * Owns the run's single deck and carries it through the run. A start function creates it and
 * attaches the callbacks, beforeFrame advances the counter that stamps every entry, mark follows
 * the game's state, and finishRecording writes the file. Recording appends entries as they happen;
 * a replay walks the same lists with one index each. A mismatch does not stop the replay: the
 * first one is kept as its divergence.
 */
#include "desktop/replay/run_tape_deck.h"

#include <memory>

#include "desktop/ads_standin/desktop_ad_network.h"
#include "engine/scene/director.h"
#include "engine/storage/atomic_file.h"

namespace {
std::unique_ptr<RunTapeDeck>& deck() {
    static std::unique_ptr<RunTapeDeck> instance;
    return instance;
}

std::string quoted(const std::string& state) {
    return "\"" + state + "\"";
}
}  // namespace

RunTapeDeck* RunTapeDeck::active() {
    return deck().get();
}

void RunTapeDeck::startRecording(const std::string& path, RunTape head, DesktopAdNetwork& adverts) {
    deck().reset(new RunTapeDeck());
    RunTapeDeck& d = *deck();
    d.path_ = path;
    d.tape_ = std::move(head);
    d.hookUp(adverts);
    // The observers hold a reference to the deck, which works because it lives on the heap at a
    // fixed address after this function returns.
    engine::Director::getInstance()->getEventDispatcher()->setDeliveryObserver(
        [&d](const engine::InputEvent& event) {
            d.tape_.inputs.push_back({d.frame_, event});
        });
    engine::HttpClient::getInstance()->setAnswerObserver([&d](const engine::HttpAnswer& answer) {
        d.tape_.answers.push_back({d.frame_, answer});
    });
}

void RunTapeDeck::startReplay(RunTape tape, DesktopAdNetwork& adverts) {
    deck().reset(new RunTapeDeck());
    RunTapeDeck& d = *deck();
    d.replaying_ = true;
    d.tape_ = std::move(tape);
    d.hookUp(adverts);
    engine::HttpClient::getInstance()->setAnswersFromRecording(true);
}

void RunTapeDeck::hookUp(DesktopAdNetwork& adverts) {
    adverts.setOutcomeFilter([this](bool drawn) { return advertOutcome(drawn); });
}

bool RunTapeDeck::advertOutcome(bool drawn) {
    if (!replaying_) {
        tape_.adverts.push_back({frame_, drawn});
        return drawn;
    }
    if (nextAdvert_ >= tape_.adverts.size()) {
        differ(frame_, "an advert outcome was drawn that the recording does not have");
        return drawn;
    }
    // Outcomes are matched by order, not by frame: one drawn at another frame is noted as a
    // difference, yet its recorded value is still used.
    const RunTape::Outcome& outcome = tape_.adverts[nextAdvert_++];
    if (outcome.frame != frame_) {
        differ(frame_,
               "an advert outcome the recording draws at frame " + std::to_string(outcome.frame));
    }
    return outcome.value;
}

double RunTapeDeck::beforeFrame(double measuredStep) {
    // Counting comes first, so the first frame is 1 and everything noted until the next call
    // belongs to this frame.
    ++frame_;
    if (!replaying_) {
        // Only changes are kept: steps of 0.5, 0.5 and 0.25 become {1, 0.5} and {3, 0.25}, and a
        // replay keeps 0.5 through frame 2.
        if (tape_.steps.empty() || tape_.steps.back().seconds != measuredStep) {
            tape_.steps.push_back({frame_, measuredStep});
        }
        tape_.frames = frame_;
        return measuredStep;
    }
    // One index is enough because recording appends in frame order. Testing with <= also picks up
    // entries stamped 0, which fall due at frame 1.
    while (nextStep_ < tape_.steps.size() && tape_.steps[nextStep_].fromFrame <= frame_) {
        step_ = tape_.steps[nextStep_++].seconds;
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (; nextInput_ < tape_.inputs.size() && tape_.inputs[nextInput_].frame <= frame_;
         ++nextInput_) {
        dispatcher->queueEvent(tape_.inputs[nextInput_].event);
    }
    engine::HttpClient* http = engine::HttpClient::getInstance();
    for (; nextAnswer_ < tape_.answers.size() && tape_.answers[nextAnswer_].frame <= frame_;
         ++nextAnswer_) {
        const engine::HttpAnswer& answer = tape_.answers[nextAnswer_].answer;
        // The index moves on even when no request matches, so one unmatched answer does not hold
        // back the later ones.
        if (!http->answer(answer)) {
            differ(frame_, "the recording answers request " + std::to_string(answer.id) + " (" +
                               answer.url + ") that this run has not sent");
        }
    }
    // Until a recorded step has been reached, the measured one is used.
    return step_ > 0.0 ? step_ : measuredStep;
}

void RunTapeDeck::mark(const std::string& state) {
    if (state == lastState_) {
        // The recording changed state by now but this run did not. The index stays put, so later
        // calls may report it again, which differ ignores.
        if (replaying_ && nextMark_ < tape_.marks.size() &&
            tape_.marks[nextMark_].frame <= frame_) {
            differ(
                tape_.marks[nextMark_].frame,
                "recorded " + quoted(tape_.marks[nextMark_].state) + ", replayed " + quoted(state));
        }
        return;
    }
    lastState_ = state;
    if (!replaying_) {
        tape_.marks.push_back({frame_, state});
        return;
    }
    if (nextMark_ >= tape_.marks.size()) {
        differ(frame_, "replayed " + quoted(state) + " after the recording's last change");
        return;
    }
    const RunTape::Mark& expected = tape_.marks[nextMark_++];
    if (expected.frame != frame_ || expected.state != state) {
        // The earlier frame is where the runs parted: a change recorded at frame 10 but replayed
        // at frame 8 is reported at 8.
        differ(std::min(expected.frame, frame_), "recorded " + quoted(expected.state) +
                                                     " at frame " + std::to_string(expected.frame) +
                                                     ", replayed " + quoted(state) + " at frame " +
                                                     std::to_string(frame_));
    }
}

void RunTapeDeck::differ(long long frame, const std::string& what) {
    // Later differences often follow from the first, so only that one is kept; the empty text
    // marks that none was found yet.
    if (divergence_.empty()) {
        divergedAt_ = frame;
        divergence_ = "frame " + std::to_string(frame) + ": " + what;
    }
}

bool RunTapeDeck::finishRecording(const std::string& endReason, const std::string& reportJson,
                                  std::string& error) {
    // The end and the report must be on the tape before it is turned into text. The file is
    // written only here, so a recording exists on disk only once this has succeeded.
    tape_.endReason = endReason;
    tape_.reportJson = reportJson;
    if (!engine::writeFileAtomically(path_, runTapeJson(tape_))) {
        error = "cannot write the recording to " + path_;
        return false;
    }
    return true;
}
