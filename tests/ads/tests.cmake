# These tests host a real Java VM with the compiled activity on its class path. The game is linked
# into the program, which exports its symbols so the VM binds the activity's native methods by name.
target_link_libraries(${TEST_TARGET} PRIVATE ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS})
set_target_properties(${TEST_TARGET} PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(${TEST_TARGET} PRIVATE
  STACKVALE_JAVA_CLASS_DIR="${STACKVALE_JAVA_CLASS_DIR}")
add_dependencies(${TEST_TARGET} java_activity)
set(TEST_LABELS unit jvm)

# The names of the native callbacks follow from the class path setting at configure time.
add_test(NAME ActivityJniNames.FollowTheJniRule
         COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_LIST_DIR}/activity_jni_names_check.cmake)
foreach(bad "AppActivity" "com/orvane/App-Activity" "com/orvane/App$Inner" "com//App" "1com/App")
  string(MAKE_C_IDENTIFIER "${bad}" case)
  add_test(NAME ActivityJniNames.Rejects_${case}
           COMMAND ${CMAKE_COMMAND} -DREJECT=${bad}
                   -P ${CMAKE_CURRENT_LIST_DIR}/activity_jni_names_check.cmake)
  set_tests_properties(ActivityJniNames.Rejects_${case} PROPERTIES
    PASS_REGULAR_EXPRESSION "is not a slash-separated" LABELS unit)
endforeach()
set_tests_properties(ActivityJniNames.FollowTheJniRule PROPERTIES LABELS unit)
