// Desktop stand-ins for what a phone provides outside the game (the advert network of the Java
// side, the store page). The desktop program installs them once, before the game launches.
#pragma once

/// Installs every desktop stand-in.
void installDesktopStandIns();
