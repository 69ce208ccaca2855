# Opens a real window: run under a display (CI uses xvfb-run). Drives the round with the desktop
# program's own bot.
set(TEST_LABELS display)
target_link_libraries(${TEST_TARGET} PRIVATE desktop_game_run engine_sdl)
