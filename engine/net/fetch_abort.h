// Browser build only: ending a fetch that is still in flight. Emscripten's own close frees the
// fetch but leaves its request running, whose late answer would then be written into freed
// memory; this stops the request first and then closes it. Not a public header.
#pragma once

#include <emscripten/fetch.h>

namespace engine::detail {

/// Stops `fetch` if it is still running (no callback of it runs again) and closes it.
void abortAndCloseFetch(emscripten_fetch_t* fetch);

}  // namespace engine::detail
