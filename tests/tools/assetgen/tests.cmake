# Decodes what the generator wrote: PNGs with Cairo, MP3s with libmpg123 (the decoder SDL_mixer
# uses here) and SDL_mixer itself, fonts with SDL_ttf.
if(NOT TARGET PkgConfig::MPG123)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
endif()
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::CAIRO PkgConfig::MPG123 PkgConfig::SDL2_TTF
  PkgConfig::SDL2_MIXER)
# The generator itself, for the cases that run it on inputs of their own.
target_compile_definitions(${TEST_TARGET} PRIVATE ASSETGEN_EXECUTABLE="$<TARGET_FILE:assetgen>")
