# The Java activity's class path (the build setting STACKVALE_ACTIVITY_CLASS, slash-separated)
# fixes the names of its native callbacks by the JNI rule: "Java_", the class path with '_'
# escaped as "_1" and '/' written as '_', another '_', then the method name.
#
# stackvale_activity_jni_names(<class path>) sets in the caller's scope:
#   STACKVALE_ACTIVITY_JNI_PREFIX   Java_com_orvane_stackvale_AppActivity_
#   STACKVALE_ACTIVITY_PACKAGE      com.orvane.stackvale
#   STACKVALE_ACTIVITY_PACKAGE_DIR  com/orvane/stackvale
#   STACKVALE_ACTIVITY_SIMPLE_NAME  AppActivity
function(stackvale_activity_jni_names class_path)
  # Letters, digits and '_' only: anything else would need escapes no activity name needs.
  set(part "[A-Za-z][A-Za-z0-9_]*")
  if(NOT class_path MATCHES "^${part}(/${part})+$")
    message(FATAL_ERROR "STACKVALE_ACTIVITY_CLASS \"${class_path}\" is not a slash-separated "
      "class path with a package (e.g. com/orvane/stackvale/AppActivity) made of letters, "
      "digits and '_'")
  endif()
  string(REPLACE "_" "_1" mangled "${class_path}")
  string(REPLACE "/" "_" mangled "${mangled}")
  string(FIND "${class_path}" "/" last_slash REVERSE)
  string(SUBSTRING "${class_path}" 0 ${last_slash} package_dir)
  math(EXPR name_start "${last_slash} + 1")
  string(SUBSTRING "${class_path}" ${name_start} -1 simple_name)
  string(REPLACE "/" "." package "${package_dir}")
  set(STACKVALE_ACTIVITY_JNI_PREFIX "Java_${mangled}_" PARENT_SCOPE)
  set(STACKVALE_ACTIVITY_PACKAGE "${package}" PARENT_SCOPE)
  set(STACKVALE_ACTIVITY_PACKAGE_DIR "${package_dir}" PARENT_SCOPE)
  set(STACKVALE_ACTIVITY_SIMPLE_NAME "${simple_name}" PARENT_SCOPE)
endfunction()
