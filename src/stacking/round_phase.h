// Where a stacking round is in its life. A round plays until a floor falls out; after the fall it
// either plays on (a continue's video earned) or ends; an ended round is left for another scene.
// The phases are listed in the order a round reaches them, so a later phase compares greater.
#pragma once

enum class RoundPhase {
    /// The crane sweeps, floors drop, land, scroll and settle.
    playing,
    /// A floor fell out: the crane is parked and the tower waits for the danger popup, the
    /// continue's line-up or the way to the round's end. Landings are no longer scored.
    fallen,
    /// The round is over: no crane, no sky, no more touches, boosters or crane moves.
    finished,
    /// The scene is left for good: its listener removed and its children gone.
    left,
};
