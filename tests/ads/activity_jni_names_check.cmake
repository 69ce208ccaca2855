# Checks the JNI names derived from activity class paths: run as `cmake -P` by ctest.
# With -DREJECT=<class path> it derives that one alone, which must stop the configure.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ActivityJniNames.cmake)

if(DEFINED REJECT)
  stackvale_activity_jni_names("${REJECT}")
  return()
endif()

function(expect class_path prefix package simple_name)
  stackvale_activity_jni_names("${class_path}")
  if(NOT STACKVALE_ACTIVITY_JNI_PREFIX STREQUAL prefix
     OR NOT STACKVALE_ACTIVITY_PACKAGE STREQUAL package
     OR NOT STACKVALE_ACTIVITY_SIMPLE_NAME STREQUAL simple_name)
    message(FATAL_ERROR "${class_path}: got ${STACKVALE_ACTIVITY_JNI_PREFIX} "
      "${STACKVALE_ACTIVITY_PACKAGE} ${STACKVALE_ACTIVITY_SIMPLE_NAME}")
  endif()
endfunction()

expect("com/orvane/stackvale/AppActivity" "Java_com_orvane_stackvale_AppActivity_"
       "com.orvane.stackvale" "AppActivity")
expect("org/my_studio/Game_Activity" "Java_org_my_1studio_Game_1Activity_"
       "org.my_studio" "Game_Activity")
expect("a/B" "Java_a_B_" "a" "B")
