// The diamond shower that shows a reward reaching the diamond counter: twenty diamonds pop up
// around the screen's centre under a "+amount" label, hop and fly to the counter's icon, and the
// counter catches up when the last one lands. The reward is stored before the shower starts
// (DiamondCounter::grant), so the shower only shows it.
#pragma once

#include <functional>

class DiamondCounter;
class PopupLayer;

namespace engine {
class Node;
}  // namespace engine

/// Plays the shower of `amount` granted diamonds over `scene` towards `counter`. At its end the
/// label goes, the counter receives the amount (arrive) and goes back down, `layer` (when given)
/// is removed with its children, and `done` (when given) runs, once. Diamond rows come from rand().
void showCoinClaimAnimation(engine::Node* scene, DiamondCounter& counter, PopupLayer* layer,
                            int amount, std::function<void()> done = {});
