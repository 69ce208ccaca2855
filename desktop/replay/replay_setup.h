// What the start of a recorded or replayed run needs besides the tape: the arguments worth
// keeping, a check that the save folder starts empty, and service settings for a replay.
#pragma once

#include <string>
#include <vector>

/// The arguments a recording keeps: what decides the game, without where its files go, how it
/// is shown, or the service's settings file (its salts stay out of recordings).
std::vector<std::string> argumentsToRecord(const std::vector<std::string>& arguments);
/// Whether `folder` holds no saved game (no settings store, no building table).
bool holdsNoSavedGame(const std::string& folder);
/// Writes service settings for a replay: the recorded address and salts of its own (nothing a
/// replay signs leaves the process); false when the file cannot be written.
bool writeReplayServiceSettings(const std::string& path, const std::string& baseUrl);
