# verimo_add_test(NAME SOURCES src... [LIBS lib...] [GUI])
# Builds one Qt Test executable and registers it with CTest. GUI tests run on
# the offscreen platform so they need no display. Each test keeps its
# history file and its state file in folders of its own in the build tree,
# never the user's.
function(verimo_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen;VERIMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};${VERIMO_SANITIZER_ENV}")
  list(APPEND env "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.data")
  list(APPEND env "XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.state")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
