# The browser build's libraries: the ones scripts/web-deps.sh builds from Debian's sources with
# Emscripten, under the same target names the native build gets from pkg-config, so the engine
# and the game link them unchanged. RapidJSON (headers only) and the JNI headers come from the
# machine's own packages.
set(STACKVALE_WEB_PREFIX "" CACHE PATH "Install prefix of the web libraries (scripts/web-deps.sh)")
if(NOT EXISTS "${STACKVALE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "STACKVALE_WEB_PREFIX must name the folder scripts/web-deps.sh printed")
endif()

find_package(Threads REQUIRED)

function(stackvale_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${STACKVALE_WEB_PREFIX}/lib/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(web_include "${STACKVALE_WEB_PREFIX}/include")
stackvale_web_library(PkgConfig::SDL2 libSDL2.a "${web_include}/SDL2;${web_include}")
stackvale_web_library(stackvale_web_freetype libfreetype.a "${web_include}/freetype2")
stackvale_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a "${web_include}/SDL2")
stackvale_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a "${web_include}/SDL2")
stackvale_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a "${web_include}/SDL2")
stackvale_web_library(PkgConfig::SQLITE3 libsqlite3.a "${web_include}")
stackvale_web_library(chipmunk::chipmunk libchipmunk.a "${web_include}")
set_property(TARGET PkgConfig::SDL2_TTF APPEND PROPERTY INTERFACE_LINK_LIBRARIES stackvale_web_freetype)
foreach(lib PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER)
  set_property(TARGET ${lib} APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)
endforeach()

# The system's include folder must not reach Emscripten's compiler, so RapidJSON is seen through
# a folder of its own.
find_path(STACKVALE_RAPIDJSON_DIR rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
file(CREATE_LINK ${STACKVALE_RAPIDJSON_DIR}/rapidjson ${web_headers}/rapidjson SYMBOLIC)
add_library(PkgConfig::RAPIDJSON INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::RAPIDJSON PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers})

# jni.h declares the bridge's types; nothing of a JVM is linked.
file(GLOB jni_headers /usr/lib/jvm/*/include/jni.h)
if(NOT jni_headers)
  message(FATAL_ERROR "no jni.h under /usr/lib/jvm (openjdk-17-jdk-headless)")
endif()
list(GET jni_headers 0 jni_header)
get_filename_component(jni_dir ${jni_header} DIRECTORY)
set(JNI_FOUND TRUE)
set(JNI_INCLUDE_DIRS ${jni_dir} ${jni_dir}/linux)
