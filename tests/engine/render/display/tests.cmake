# The SDL render backend drawn for real: OpenGL under Xvfb (skipped without a display) and the
# software renderer on a surface.
target_link_libraries(${TEST_TARGET} PRIVATE engine_sdl)
set(TEST_LABELS display)
