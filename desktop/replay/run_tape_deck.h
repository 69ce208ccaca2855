// Records a run onto a tape, or plays one back, for either front end. Recording notes each
// frame's step, every input as it is delivered, every answer of the player service and every
// advert outcome; playing back gives the front end the recorded steps, queues the recorded inputs
// at their frames (the window's own mouse reaches nothing), answers each request from the tape
// without touching the network, and hands the advert network its recorded outcomes.
//
// For a replay to be exact nothing that decides the game may read the wall clock: the engine
// clock runs manual time moved only by the recorded steps (in a window too), rand() takes the
// recorded seed, answers from other threads land at recorded frames (decodes are waited for
// before each frame; service answers and advert outcomes come from the tape), and the round's
// physics step is smoothed from the recorded frame steps, never from a measured time.
#pragma once

#include <cstddef>
#include <string>

#include "desktop/replay/run_tape.h"

class DesktopAdNetwork;

class RunTapeDeck {
  public:
    /// The deck of this run; none when the run is neither recorded nor played back.
    static RunTapeDeck* active();
    /// Starts recording `head` (arguments, seed, clock, service) to `path` at exit.
    static void startRecording(const std::string& path, RunTape head, DesktopAdNetwork& adverts);
    /// Starts playing `tape` back.
    static void startReplay(RunTape tape, DesktopAdNetwork& adverts);

    bool replaying() const { return replaying_; }
    /// Called before each frame with the step the front end measured; returns the step to run.
    double beforeFrame(double measuredStep);
    /// Called after each frame with the game's state in words: a recording keeps each change, a
    /// replay compares it with the recording's.
    void mark(const std::string& state);
    /// The first difference of a replay from its recording; empty while there is none.
    const std::string& divergence() const { return divergence_; }
    /// The frame of that difference.
    long long divergedAt() const { return divergedAt_; }
    /// A replay has played every recorded frame.
    bool replayDone() const { return replaying_ && frame_ >= tape_.frames; }
    /// How the recorded run ended (replays).
    const std::string& recordedEndReason() const { return tape_.endReason; }
    /// The recorded report (replays); empty when the recording kept none.
    const std::string& recordedReport() const { return tape_.reportJson; }
    /// Writes the recording with the run's end and report; false with `error` set when it cannot.
    bool finishRecording(const std::string& endReason, const std::string& reportJson,
                         std::string& error);

  private:
    RunTapeDeck() = default;
    void hookUp(DesktopAdNetwork& adverts);
    void differ(long long frame, const std::string& what);
    bool advertOutcome(bool drawn);

    bool replaying_ = false;
    std::string path_;
    RunTape tape_;
    long long frame_ = 0;
    // Where the replay has got to in each of the tape's lists.
    std::size_t nextStep_ = 0;
    double step_ = 0.0;
    std::size_t nextInput_ = 0;
    std::size_t nextAnswer_ = 0;
    std::size_t nextAdvert_ = 0;
    std::size_t nextMark_ = 0;
    std::string lastState_;
    std::string divergence_;
    long long divergedAt_ = -1;
};
