// Sees the renames and flushes to disk that this test program makes: both pass through here on
// their way to the C library, so a test can check the order in which the storage code issues them.
#pragma once

#include <string>
#include <vector>

namespace stackvale::test {

/// Starts a new record; until it stops, each call adds "rename <to>", "fsync file <path>" or
/// "fsync folder <path>" (paths as the kernel names them).
void startRecordingFileCalls();
/// Stops recording and returns what was recorded.
std::vector<std::string> stopRecordingFileCalls();

}  // namespace stackvale::test
