# Shared build rules of the project's modules.

option(OXLIN_PRECOMPILED_HEADERS "Precompile GoogleTest and the standard headers for the test programs" ON)
option(OXLIN_UNITY "Compile the modules, their test support and test programs in batches of sources (CI's builds)" OFF)
set(OXLIN_UNITY_BATCH 8 CACHE STRING "Sources in one batch of a unity build")

# ccache caches compiles that use a precompiled header only when it may
# ignore the header's time stamps and the macros __DATE__ and __TIME__ (which
# no project source uses).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The language as GCC builds it: sized deallocation (the engine replaces the
  # sized operator delete) and GCC's budget for constant evaluation (tables
  # built at compile time).
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>
                      $<$<COMPILE_LANGUAGE:CXX>:-fconstexpr-steps=33554432>)
endif()

if(OXLIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Clang's builds link with lld where it is installed (scripts/install-deps
# installs it): the test programs link many modules whole, with the
# sanitizers' debug information, which GNU ld takes several times longer to do.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_program(OXLIN_LLD ld.lld)
  if(OXLIN_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

if(OXLIN_COVERAGE)
  add_compile_options(--coverage -fprofile-update=atomic)
  add_link_options(--coverage)
endif()

# oxlin_unity(<target>): with OXLIN_UNITY the target's sources are compiled
# in batches, so the headers they share are parsed once a batch. A source
# that cannot share a batch (its file-local names clash with a neighbour's)
# is kept apart in its module's CMakeLists with oxlin_unity_apart().
function(oxlin_unity target)
  if(OXLIN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OXLIN_UNITY_BATCH})
  endif()
endfunction()

# oxlin_unity_apart(<sources...>): these sources of the current folder are
# compiled alone in a unity build.
function(oxlin_unity_apart)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Warnings are errors in project code.
function(oxlin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# oxlin_module(<name> DEPS <modules...> [LIBS <system libs...>])
# A module is a static library built from every .cpp file of its folder
# (tests/, bench/ and testing/ excluded). Dependencies between modules are linked whole,
# so static objects that register themselves always reach the program.
function(oxlin_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/(tests|bench|testing)/")
  add_library(${name} STATIC ${sources})
  # Includes start at the module's parent: #include "core/text/strings.h".
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  set(closure ${M_DEPS})
  foreach(dep IN LISTS M_DEPS)
    # A module that is also a shared library (the network client library)
    # is linked as that, so the program binds its exports.
    get_property(shared GLOBAL PROPERTY OXLIN_SHARED_${dep})
    if(shared)
      target_link_libraries(${name} PUBLIC ${shared})
    else()
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endif()
    get_property(below GLOBAL PROPERTY OXLIN_LINKED_${dep})
    list(APPEND closure ${below})
    # The dependency's plug-ins come with it, except to the plug-ins themselves.
    get_property(plug_ins GLOBAL PROPERTY OXLIN_PLUG_INS_${dep})
    if(NOT name IN_LIST plug_ins)
      foreach(plug_in IN LISTS plug_ins)
        if(NOT plug_in IN_LIST closure)
          target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${plug_in}>")
          get_property(below GLOBAL PROPERTY OXLIN_LINKED_${plug_in})
          list(APPEND closure ${plug_in} ${below})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY OXLIN_LINKED_${name} ${closure})
  if(M_LIBS)
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  endif()
  oxlin_warnings(${name})
  oxlin_unity(${name})
  if(OXLIN_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# oxlin_plug_in(<module> INTO <host>): a module that nothing includes, whose
# objects register themselves with its host (the file system's container
# formats register their recognisers with vfs). Called before the module's
# oxlin_module, right after the host's folder: every module declared later
# that depends on the host links the plug-in whole as well, so whatever uses
# the host has it all, as if the plug-in were part of it. The host's own
# tests, and the other plug-ins, go without it.
function(oxlin_plug_in name)
  cmake_parse_arguments(P "" "INTO" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY OXLIN_PLUG_INS_${P_INTO} ${name})
endfunction()

# oxlin_module_testing(<module> [DEPS <test-support libraries...>]): the
# module's test support, <module>_testing from testing/*.cpp (fakes, recording
# devices, file builders), linked by test programs and benchmarks only. It
# links no module itself: the programs that use it link the modules whole.
function(oxlin_module_testing module)
  cmake_parse_arguments(S "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  set(lib ${module}_testing)
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${lib} PRIVATE $<TARGET_PROPERTY:core,INTERFACE_COMPILE_DEFINITIONS>)
  target_link_libraries(${lib} PUBLIC ${S_DEPS})
  oxlin_warnings(${lib})
  oxlin_unity(${lib})
endfunction()

# oxlin_module_tests(<module> [STARTED_ENGINE] [DEPS <modules...>]): one
# GoogleTest binary from tests/*.cpp, registered with CTest. It links the
# test-support library (engine/testing/), whose main points the configuration
# folder at a fresh temporary one; STARTED_ENGINE runs the suites inside one
# started engine; DEPS names modules only the tests use.
function(oxlin_module_tests module)
  cmake_parse_arguments(T "STARTED_ENGINE" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  set(exe ${module}_tests)
  add_executable(${exe} ${tests})
  target_link_libraries(${exe} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>" oxlin_test_support GTest::gtest)
  if(T_STARTED_ENGINE)
    target_link_libraries(${exe} PRIVATE oxlin_started_engine)
  endif()
  get_property(linked GLOBAL PROPERTY OXLIN_LINKED_${module})
  foreach(dep IN LISTS T_DEPS)
    if(NOT dep IN_LIST linked)
      target_link_libraries(${exe} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endif()
  endforeach()
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  oxlin_warnings(${exe})
  oxlin_unity(${exe})
  oxlin_test_optimisation(${exe})
  oxlin_test_precompiled_headers(${exe})
  oxlin_register_tests(${exe})
endfunction()

# Test sources are compiled for debugging rather than speed (-Og instead of
# RelWithDebInfo's -O2; -O0 instead of -O1 in the sanitizer build, where the
# optimiser works through the sanitizers' checks of every access): they are a
# third of the sources and the dearest to compile, and a test's time goes to
# the code it tests, which keeps its level. The sanitizers check unoptimised
# code as fully as optimised code. The fuzz targets keep -O1: their runs
# count inputs, so their speed matters.
function(oxlin_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  if(OXLIN_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
  endif()
endfunction()

# oxlin_test_precompiled_headers(<target>): GoogleTest and the standard
# headers most test sources use (GoogleTest alone is some 100,000 lines),
# parsed once for all test programs: they reuse the header precompiled for
# oxlin_test_pch, which has their compile options. Project headers stay out:
# a change to one would rebuild every test source.
function(oxlin_test_precompiled_headers target)
  if(NOT OXLIN_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET oxlin_test_pch)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/empty.cpp.in ${PROJECT_BINARY_DIR}/oxlin_test_pch.cpp COPYONLY)
    add_library(oxlin_test_pch OBJECT ${PROJECT_BINARY_DIR}/oxlin_test_pch.cpp)
    target_link_libraries(oxlin_test_pch PRIVATE GTest::gtest)
    oxlin_warnings(oxlin_test_pch)
    oxlin_test_optimisation(oxlin_test_pch)
    target_precompile_headers(oxlin_test_pch PRIVATE
      <gtest/gtest.h> <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
      <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
      <string_view> <unordered_map> <utility> <vector>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # Without its time stamp the header can come from ccache.
      target_compile_options(oxlin_test_pch PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM oxlin_test_pch)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# oxlin_register_tests(<test program>): registers the program's cases with
# CTest after each build of it (cmake/OxlinTestDiscovery.cmake). Every case is
# a test of its own, named Suite.Case as gtest_discover_tests names it, and
# `ctest -R <case>` runs it alone; a full run runs each suite as one batch
# process "<program>:<suite>" and the case tests then report the verdicts the
# batch left (cases named by OXLIN_FRESH_PROCESS run alone). The fixture
# "<program>_results" clears old verdicts before any of them runs.
function(oxlin_register_tests exe)
  set(results ${CMAKE_CURRENT_BINARY_DIR}/${exe}_results)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_ctest.cmake)
  add_custom_command(
    TARGET ${exe} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${exe}> -D CTEST_FILE=${ctest_file} -D RESULTS=${results}
            -D CASE_RUNNER=${PROJECT_SOURCE_DIR}/cmake/test_case.sh -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -D TIMEOUT=1200 -D BATCH_TIMEOUT=3600 -D FIXTURE=${exe}_results
            -P ${PROJECT_SOURCE_DIR}/cmake/OxlinTestDiscovery.cmake
    VERBATIM)
  add_test(NAME ${exe}:clear-results COMMAND ${CMAKE_COMMAND} -E rm -rf ${results})
  set_tests_properties(${exe}:clear-results PROPERTIES FIXTURES_SETUP ${exe}_results)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake
       "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n"
       "  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
endfunction()

# oxlin_module_bench(<module>): one Google Benchmark program from bench/*.cpp.
function(oxlin_module_bench module)
  if(NOT OXLIN_BENCHMARKS)
    return()
  endif()
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT benches)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  set(exe ${module}_bench)
  add_executable(${exe} ${benches})
  target_link_libraries(${exe} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>" benchmark::benchmark benchmark::benchmark_main)
  oxlin_warnings(${exe})
endfunction()
