# verimo_add_test(NAME SOURCES src... [LIBS lib...] [GUI])
# Builds one Qt Test executable and registers it with CTest. GUI tests run on
# the offscreen platform so they need no display. Each test keeps its
# history file and its state file in folders of its own in the build tree,
# never the user's.
function(verimo_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  # threads_at_exit.cpp: the test waits for its last threads to go before
  # LeakSanitizer's check at exit.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/threads_at_exit.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen;VERIMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};${VERIMO_SANITIZER_ENV}")
  list(APPEND env "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.data")
  list(APPEND env "XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.state")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# verimo_library_sources(OUT target...)
# The .cpp files of the targets and of every project library (verimo_*) they
# link, directly or not: for building them again outside CMake's targets.
function(verimo_library_sources out)
  set(sources "")
  set(seen "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST seen OR NOT target MATCHES "^verimo_")
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(files ${target} SOURCES)
    foreach(file ${files})
      if(file MATCHES "\\.cpp$")
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${dir})
        list(APPEND sources ${file})
      endif()
    endforeach()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# verimo_add_fuzzer(NAME SOURCES src... LIBS lib... [CORPUS dir] [CLANG_LIBS flag...])
# A libFuzzer target for data that comes from outside (a file on the user's
# disk, a typed expression). NAME_replay runs the committed seed corpus
# (CORPUS, by default NAME/ beside the CMakeLists.txt) through the same
# target with an ordinary driver on every test run. The fuzzer itself needs
# clang (the project compiler is g++), so it is built on demand
# (`cmake --build . --target NAME`) from SOURCES and the sources of the
# project libraries in LIBS, linked with CLANG_LIBS. Run it as:
#   bin/NAME -max_total_time=600 <corpus copy> <seeds>
function(verimo_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS;CLANG_LIBS" ${ARGN})
  if(NOT ARG_CORPUS)
    set(ARG_CORPUS ${name})
  endif()
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/eval/fuzz_replay.cpp)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
  set_target_properties(${name}_replay PROPERTIES AUTOMOC OFF)
  add_test(NAME ${name}_replay COMMAND ${name}_replay ${corpus})
  set_tests_properties(${name}_replay PROPERTIES TIMEOUT 300
                       ENVIRONMENT "${VERIMO_SANITIZER_ENV}")
  find_program(CLANGXX NAMES clang++ clang++-14)
  if(NOT CLANGXX)
    return()
  endif()
  set(binary ${CMAKE_BINARY_DIR}/bin/${name})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  verimo_library_sources(library_sources ${ARG_LIBS})
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${CLANGXX} -std=c++20 -O2 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -I${PROJECT_SOURCE_DIR}
            ${library_sources} ${ARG_SOURCES} ${ARG_CLANG_LIBS} -o ${binary}
    DEPENDS ${library_sources} ${ARG_SOURCES}
    COMMENT "Building the libFuzzer target ${name} with clang"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${binary})
endfunction()
