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
# One test executable per .cpp file in the current folder, labelled with the module's name.
# Their main (tests/support/TestMain.cpp) sets the headless environment: null sound device,
# offscreen video, dummy audio output.
function(pc_tests label)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME_WE)
    set(exe test_${label}_${name})
    add_executable(${exe} ${file})
    target_link_libraries(${exe} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock)
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${label} TIMEOUT 120)
  endforeach()
endfunction()
