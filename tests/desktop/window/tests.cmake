# Opens a real window: run under a display (CI uses xvfb-run).
set(TEST_LABELS display)
target_link_libraries(${TEST_TARGET} PRIVATE engine_gallery engine_sdl desktop_game_run ${CMAKE_DL_LIBS})
target_compile_definitions(${TEST_TARGET} PRIVATE
  MESA_DRI_DIR="/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri")
