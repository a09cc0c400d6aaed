# Shared build helpers: every folder of src/ is one library made of the .cpp files it holds,
# every folder of tests/ one GoogleTest program. Build speed and layering are decided here once,
# so a new folder gets them by calling tt_library()/tt_test() and nothing else.

include("${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake")

# A compiler cache when one is installed (and no other launcher was chosen).
option(TT_CCACHE "Compile through ccache when it is installed" ON)
if(TT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TT_CCACHE_PROGRAM ccache)
  if(TT_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/ccache.sh" "${TT_CCACHE_PROGRAM}"
                                    "${PROJECT_SOURCE_DIR}")
  endif()
endif()

# lld links our test programs about five times faster than the default linker (1 s against 5 s
# for the largest), and linking is an eighth of a build. Used when it is installed.
option(TT_LLD "Link with lld when it is installed" ON)
if(TT_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" TT_HAVE_LLD)
  if(TT_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Unity batches are what make the build fast: a batch of eight files parses the standard
# library, nlohmann/json and GoogleTest once instead of eight times, and emits their inline
# functions once. Helpers in an anonymous namespace therefore need names unique in their
# library (fold shared ones into a header).
option(TT_UNITY "Compile each library's sources in batches (one translation unit each)" ON)
set(TT_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
# Precompiled headers on top of the batches (the ci preset): two headers for the whole tree,
# each compiled once and reused by every target (tt_precompile_headers below). One per target
# was measured to cost more than it saved (each ~100 MB, built ~60 times).
option(TT_PCH "Precompile the standard library, nlohmann/json and GoogleTest once for all targets"
       OFF)
set(TT_DEBUG_INFO "full" CACHE STRING
    "Debug information: full (-g), lines (-g1: backtraces and sanitizer reports, a smaller build)")
set_property(CACHE TT_DEBUG_INFO PROPERTY STRINGS full lines)
if(TT_DEBUG_INFO STREQUAL "lines")
  # Comes after CMAKE_CXX_FLAGS_DEBUG's -g on the command line, so it wins.
  add_compile_options(-g1)
endif()

# The headers nearly every file includes. Only outside headers: our own stay out so that a
# missing include still fails to compile.
set(TT_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <set> <string> <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)
set(TT_TEST_PCH_HEADERS ${TT_PCH_HEADERS} <gtest/gtest.h>)

function(tt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(TT_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Unity batches for one target (see the options above).
function(tt_build_speedups target)
  if(TT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${TT_UNITY_BATCH_SIZE})
    # GCC takes every file of a batch for a header and then warns about coroutine frames that
    # use types of an anonymous namespace; nothing is wrong with them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Every target defined in `dir` and the folders below it.
function(tt_targets_below dir out)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tt_targets_below("${sub}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# With TT_PCH, called once every target exists: each library, program and test program of the
# tree reuses one of two precompiled headers (TT_PCH_HEADERS, or with GoogleTest for the code
# that links it) instead of parsing them in each of its batches. The headers are made with the
# flags every target shares and no definitions of their own; clang accepts a precompiled header
# made with fewer definitions than the file that uses it, and refuses (at compile time, naming
# the flag) one made with other language options, so a file compiled differently opts out with
# SKIP_PRECOMPILE_HEADERS. Thread support is such an option, and SDL's flags turn it on for the
# files that use SDL, so every file here is compiled with it.
function(tt_precompile_headers)
  if(NOT TT_PCH)
    return()
  endif()
  tt_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(kind plain test)
    set(pch tt_pch_${kind})
    set(anchor "${PROJECT_BINARY_DIR}/${pch}.cpp")
    if(NOT EXISTS "${anchor}")
      file(WRITE "${anchor}" "// Compiles the shared precompiled header; nothing else.\n")
    endif()
    add_library(${pch} STATIC "${anchor}")
    target_compile_options(${pch} PRIVATE -pthread)
    tt_warnings(${pch})
  endforeach()
  target_precompile_headers(tt_pch_plain PRIVATE ${TT_PCH_HEADERS})
  target_precompile_headers(tt_pch_test PRIVATE ${TT_TEST_PCH_HEADERS})
  target_link_libraries(tt_pch_test PRIVATE GTest::gtest)  # its definitions, as its users see them
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR NOT sources)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "PkgConfig::SDL2_MIXER")
      # Its pkg-config flags define _XOPEN_SOURCE, which the standard headers inside the
      # precompiled header define to another value.
      continue()
    endif()
    target_compile_options(${target} PRIVATE -pthread)
    if(links MATCHES "GTest::gtest|tt_test_support")
      target_precompile_headers(${target} REUSE_FROM tt_pch_test)
    else()
      target_precompile_headers(${target} REUSE_FROM tt_pch_plain)
    endif()
  endforeach()
endfunction()

# Each library exports only its own folder: its headers are reachable as "<path below src>/..."
# through a per-library include root (a symlink in the build tree), so a file can include a
# header only from its own library and the libraries it links. An include that skips a layer
# fails to compile, naming the file and line; scripts/check-layers.py says which layer may
# include which, for what CMake cannot tell (e.g. two modes that happen to share a dependency).
function(tt_include_root name out)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${PROJECT_BINARY_DIR}/include/${name}")
  get_filename_component(parent "${root}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${rel}" SYMBOLIC)
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# tt_library(NAME [DEPS dep...] [PRIVATE dep...]) builds the .cpp files of the calling folder
# into a static library. Headers are included by their path below src/
# (e.g. "engine/core/GameObject.h"). DEPS are the libraries its headers need (dependents may
# include them too); PRIVATE ones only its .cpp files use (SDL, SQLite, HTTP), so nothing
# above can include them by accident.
function(tt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  tt_include_root(${name} root)
  set_property(GLOBAL APPEND PROPERTY TT_LIBRARIES ${name})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(EMSCRIPTEN)
    # The browser's side of a platform seam: web/X.cpp takes the place of X.cpp.
    file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp")
    foreach(web ${web_sources})
      get_filename_component(file "${web}" NAME)
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
      list(APPEND sources "${web}")
    endforeach()
  endif()
  if(NOT sources)
    # A folder that has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${name} PUBLIC TT_DATA_DIR="${TT_DATA_DIR}"
                                            TT_VERSION="${PROJECT_VERSION}")
  tt_warnings(${name})
  tt_build_speedups(${name})
  if(TT_FUZZ_BESIDE_TESTS AND CMAKE_CURRENT_SOURCE_DIR MATCHES "/src/engine(/|$)")
    target_compile_options(${name} PRIVATE ${TT_FUZZ_COVERAGE_FLAGS})
  endif()
endfunction()

# tt_test(NAME DEPS dep...) builds the .cpp files of the calling test folder into one
# GoogleTest program; each suite becomes a CTest test (TestSuites.cmake says why).
function(tt_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tt_test_support GTest::gtest GTest::gtest_main)
  tt_warnings(${name})
  tt_build_speedups(${name})
  tt_test_suites(${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                 ENVIRONMENT "TT_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt.
function(tt_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
