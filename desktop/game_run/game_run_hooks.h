// The game's additions to a desktop run: the autoplay bot, the run's limits and its report.
#pragma once

#include "desktop/desktop_setup.h"

/// Hooks that install the bot and the limits once the game runs and write the report at exit.
DesktopRunHooks gameRunHooks();
