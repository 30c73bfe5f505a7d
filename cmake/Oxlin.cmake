# Shared build rules of the project's modules.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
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

if(OXLIN_COVERAGE)
  add_compile_options(--coverage -fprofile-update=atomic)
  add_link_options(--coverage)
endif()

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
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    get_property(below GLOBAL PROPERTY OXLIN_LINKED_${dep})
    list(APPEND closure ${below})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY OXLIN_LINKED_${name} ${closure})
  if(M_LIBS)
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  endif()
  oxlin_warnings(${name})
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
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 1200)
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
