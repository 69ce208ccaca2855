// Every destination of the scene flow, registered once at launch. The one place that includes
// every scene, so the scenes themselves never include one another.
#pragma once

/// Registers every scene the game has.
void registerGameScenes();
