// Replaces a file's whole contents so that a crash or power loss at any moment leaves either the
// old or the new contents: write a temporary file beside it, flush it to disk, rename it over the
// original, then flush the folder so that the rename itself is on disk.
#pragma once

#include <string>

namespace engine {

/// False when any step failed. The file then holds its old contents, or, when only the last
/// flush of the folder failed, the new ones without the promise that they survive a power loss.
/// Each call writes its own temporary file, so that writers in several processes never share one.
bool writeFileAtomically(const std::string& path, const std::string& contents);

}  // namespace engine
