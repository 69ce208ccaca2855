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

/// Removes the temporary files that writers killed mid-write left beside `path`; returns how
/// many. Only while no other process can be writing `path` (its folder's lock held): a running
/// writer's file looks the same.
int removeLeftoverTemporaryFiles(const std::string& path);

}  // namespace engine
