# Starts the local player service the way the tests do, from the tests' own fixture.
if(TARGET GTest::gtest AND TARGET player-service)
  target_sources(${BENCH_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/player_service_fixture.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/headless_env.cpp)
  target_link_libraries(${BENCH_TARGET} PRIVATE GTest::gtest)
  target_compile_definitions(${BENCH_TARGET} PRIVATE
    STACKVALE_PLAYER_SERVICE_BIN="$<TARGET_FILE:player-service>")
  add_dependencies(${BENCH_TARGET} player-service)
else()
  set_target_properties(${BENCH_TARGET} PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
