# The SDL window, its input and its render backend drawn for real: OpenGL under Xvfb (skipped
# without a display) and the software renderer on a surface.
include(${CMAKE_CURRENT_SOURCE_DIR}/support/display/display_tests.cmake)
