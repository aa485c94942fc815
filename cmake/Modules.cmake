# Helpers that declare the project's modules and tests.
#
# Every module gets an include view: a folder holding one link named after the module that
# points at its sources. A target sees the views of itself and of the modules it links, so
# `#include "engine/..."` works from extensions but `#include "extensions/..."` fails to
# compile from engine: a module cannot reach one that comes after it.

set(PAWCLINIC_VIEWS ${CMAKE_BINARY_DIR}/include-views)

function(pc_include_view target)
  foreach(dir IN LISTS ARGN)
    set(view ${PAWCLINIC_VIEWS}/${dir})
    if(NOT EXISTS ${view}/${dir})
      file(MAKE_DIRECTORY ${view})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${view})
  endforeach()
endfunction()

# pc_module(<target> [SHARED] DIRS <dir>... [DEPS <target>...] [EXCLUDE <regex>])
# Sources are every .c/.cpp below the module's folders.
function(pc_module target)
  cmake_parse_arguments(M "SHARED" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  if(M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(NOT srcs)
    # A module with no sources yet is headers only.
    add_library(${target} INTERFACE)
    foreach(dir IN LISTS M_DIRS)
      set(view ${PAWCLINIC_VIEWS}/${dir})
      if(NOT EXISTS ${view}/${dir})
        file(MAKE_DIRECTORY ${view})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
      endif()
      target_include_directories(${target} INTERFACE ${view})
    endforeach()
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    return()
  endif()
  if(M_SHARED)
    add_library(${target} SHARED ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
  endif()
  pc_include_view(${target} ${M_DIRS})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# pc_tests(<label> DEPS <target>...)
# One test program per module, test_<label>, from every .cpp file in the current folder that no
# pc_test_group before it took: the whole engine is linked statically under the sanitizers once per
# module rather than once per file. CTest still runs each test in a process of its own, labelled
# with the module's name. The files share one program, so a test file keeps its helpers in its
# unnamed namespace. Their main (tests/support/TestMain.cpp) sets the headless environment: null
# sound device, offscreen video, dummy audio output.
function(pc_tests label)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(taken DIRECTORY PROPERTY PC_GROUPED_TESTS)
  if(taken)
    list(REMOVE_ITEM files ${taken})
  endif()
  pc_test_program(test_${label} ${label} "${files}" "${T_DEPS}")
endfunction()

# pc_test_group(<label> <name> FILES <glob>... DEPS <target>...)
# A program of its own, test_<label>_<name>, for the files that replace part of the program for
# their tests (the allocator, or a library's hooks with test stand-ins), which the module's other
# tests must not get. Call it before pc_tests.
function(pc_test_group label name)
  cmake_parse_arguments(T "" "" "FILES;DEPS" ${ARGN})
  set(files)
  foreach(pattern IN LISTS T_FILES)
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND files ${matched})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY PC_GROUPED_TESTS ${files})
  pc_test_program(test_${label}_${name} ${label} "${files}" "${T_DEPS}")
endfunction()

# CTest's limit on one test only catches a hang that no wait of the test's own caught (those give
# up at tests/support/HangLimit.h's limit): the heaviest tests draw many frames under the
# sanitizers, and a loaded machine runs them several times slower than a quiet one.
function(pc_test_program exe label files deps)
  add_executable(${exe} ${files})
  target_link_libraries(${exe} PRIVATE ${deps} test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} TIMEOUT 600)
endfunction()
