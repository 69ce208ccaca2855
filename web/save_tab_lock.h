// One page at a time on the save. Every tab of the page's origin shares one save folder in the
// browser's storage, and two running games would each push their own copy over the other's. The
// first tab holds a Web Lock as long as it lives (the browser lets it go when the tab closes or
// crashes, however it ends); a later tab waits a moment for it, then stays off the save.
#pragma once

#include <functional>

enum class SaveTabLock {
    Held,            ///< this page holds the save until it closes
    HeldByAnother,   ///< another tab or window plays on this save
    CannotBeChecked  ///< the browser has no Web Locks; the page plays unguarded
};

/// Asks for the save's lock; `answer` runs once, later, from the browser's event loop.
void takeSaveTabLock(std::function<void(SaveTabLock)> answer);
