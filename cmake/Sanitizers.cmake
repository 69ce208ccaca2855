# STACKVALE_SANITIZE: "address,undefined" or "thread"; applied to every target of the build.
set(STACKVALE_SANITIZE "" CACHE STRING "Sanitizers to build with")
if(STACKVALE_SANITIZE)
  add_compile_options(-fsanitize=${STACKVALE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${STACKVALE_SANITIZE})
endif()
