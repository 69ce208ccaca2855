// Desktop stand-ins for what a phone provides outside the game (the advert network of the Java
// side, the store page). The desktop program installs them once, before the game launches.
#pragma once

#include "desktop/desktop_options.h"

class DesktopAdNetwork;

/// Installs every desktop stand-in, set up as the command line asks; returns the advert network.
DesktopAdNetwork& installDesktopStandIns(const DesktopOptions& options);
