# Opens a real window: run under a display (CI uses xvfb-run).
set(TEST_LABELS display)
target_link_libraries(${TEST_TARGET} PRIVATE engine_gallery engine_sdl desktop_game_run ${CMAKE_DL_LIBS})
target_compile_definitions(${TEST_TARGET} PRIVATE
  MESA_DRI_DIR="/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri")
# Mesa's software GL threads may still be stopping when a window test's program exits, and the
# leak checker's tracer then faults on them now and then; leaks are checked by the headless tests.
if(STACKVALE_SANITIZE MATCHES "address")
  set(TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
