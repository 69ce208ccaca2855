# Splits a native build's asset folder for the page: the pictures in preload.txt (the ones the
# splash loads, downloaded as it asks) go to FETCHED; everything else the game reads (fonts,
# sounds, the other pictures) to BOOT, the preloaded package.
file(STRINGS ${ASSETS}/preload.txt fetched)
file(STRINGS ${ASSETS}/manifest.txt lines REGEX "^(png|mp3|ttf) ")
file(REMOVE_RECURSE ${BOOT} ${FETCHED})
foreach(line ${lines})
  string(REGEX REPLACE "^[a-z0-9]+ ([^ ]+).*" "\\1" path "${line}")
  list(FIND fetched "${path}" index)
  if(index GREATER_EQUAL 0)
    set(target ${FETCHED})
  else()
    set(target ${BOOT})
  endif()
  get_filename_component(folder ${target}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${ASSETS}/${path} ${target}/${path})
endforeach()
