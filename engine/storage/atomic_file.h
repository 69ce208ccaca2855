// Replaces a file's whole contents so that a crash at any moment leaves either the old or the new
// contents: write a temporary file beside it, flush it to disk, then rename it over the original.
#pragma once

#include <string>

namespace engine {

/// False when any step failed; the original file is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& contents);

/// The temporary file writeFileAtomically uses for `path`.
std::string atomicTempPath(const std::string& path);

}  // namespace engine
