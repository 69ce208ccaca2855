/*
 * Takes the JavaScript handlers off a running request before aborting it, so the abort itself
 * cannot call back into the fetch.
 */
#include "engine/net/fetch_abort.h"

#include <emscripten.h>

namespace engine::detail {
namespace {

// clang-format off
EM_JS(void, abortFetchRequest, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (!request) return;
    request.onload = request.onerror = request.ontimeout = null;
    request.onprogress = request.onreadystatechange = null;
    request.abort();
});
// clang-format on

}  // namespace

void abortAndCloseFetch(emscripten_fetch_t* fetch) {
    if (fetch == nullptr) {
        return;
    }
    // The id has to be read before the close, which frees the fetch.
    abortFetchRequest(fetch->id);
    emscripten_fetch_close(fetch);
}

}  // namespace engine::detail
