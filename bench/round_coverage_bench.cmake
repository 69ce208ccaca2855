# The climb drives the game with the desktop program's own autoplay bot.
target_link_libraries(${BENCH_TARGET} PRIVATE desktop_game_run)
