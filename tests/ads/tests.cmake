# These tests host a real Java VM with the compiled activity on its class path. The game is linked
# into the program, which exports its symbols so the VM binds the activity's native methods by name.
target_link_libraries(${TEST_TARGET} PRIVATE ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS})
set_target_properties(${TEST_TARGET} PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(${TEST_TARGET} PRIVATE
  STACKVALE_JAVA_CLASS_DIR="${STACKVALE_JAVA_CLASS_DIR}")
add_dependencies(${TEST_TARGET} java_activity)
set(TEST_LABELS unit jvm)
