#include "web/save_tab_lock.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void(SaveTabLock)>& pendingAnswer() {
    static std::function<void(SaveTabLock)> answer;
    return answer;
}

// A reload lets the old page's lock go while the new page starts: the new page waits this long
// for it before it counts as a second tab.
constexpr int kLockWaitMs = 3000;

// clang-format off
EM_JS(void, stackvaleRequestSaveLock, (int waitMs), {
    var answered = false;
    var answer = function(state) {
        if (answered) return;
        answered = true;
        _stackvaleSaveLockAnswer(state);
    };
    if (!navigator.locks || !window.AbortController) { answer(2); return; }
    var giveUp = new AbortController();
    var timer = setTimeout(function() { giveUp.abort(); }, waitMs);
    navigator.locks.request('stackvale-save', { mode: 'exclusive', signal: giveUp.signal },
                            function() {
        clearTimeout(timer);
        // Answered outside the lock's callback: nothing the game then does can end the hold,
        // which lasts until the page goes away.
        setTimeout(function() { answer(0); }, 0);
        return new Promise(function() {});
    }).catch(function(error) {
        if (error && error.name === 'AbortError') { answer(1); return; }
        console.warn('stackvale: the save lock failed: ' + error);
        answer(2);
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void stackvaleSaveLockAnswer(int state) {
    std::function<void(SaveTabLock)> answer = std::move(pendingAnswer());
    pendingAnswer() = nullptr;
    if (answer) {
        answer(state == 0   ? SaveTabLock::Held
               : state == 1 ? SaveTabLock::HeldByAnother
                            : SaveTabLock::CannotBeChecked);
    }
}

void takeSaveTabLock(std::function<void(SaveTabLock)> answer) {
    pendingAnswer() = std::move(answer);
    stackvaleRequestSaveLock(kLockWaitMs);
}
