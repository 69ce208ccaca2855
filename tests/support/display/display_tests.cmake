# What a test program that opens real windows needs: run under a display (CI uses xvfb-run).
# Included by the tests.cmake of each folder whose tests open windows; the target is ${TEST_TARGET}.
set(TEST_LABELS display)
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gl_driver_residency.cpp)
target_link_libraries(${TEST_TARGET} PRIVATE engine_sdl ${CMAKE_DL_LIBS})
target_compile_definitions(${TEST_TARGET} PRIVATE
  MESA_DRI_DIR="/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri")
# Mesa's software GL threads may still be stopping when a window test's program exits, and the
# leak checker's tracer then faults on them now and then; leaks are checked by the headless tests.
if(STACKVALE_SANITIZE MATCHES "address")
  set(TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
