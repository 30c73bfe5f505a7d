# Fuzz targets: libFuzzer programs (Clang's -fsanitize=fuzzer) over every
# reader of outside data, built when OXLIN_FUZZ is ON (the asan preset; they
# need Clang and the sanitizers). The module libraries of such a build are
# compiled with libFuzzer's coverage hooks (-fsanitize=fuzzer-no-link, see
# oxlin_module), so the fuzzer sees which paths an input reaches, and the test
# programs link the same libraries: one compile of each module serves both
# (the sanitizer runtime answers the hooks in the test programs).
#
# oxlin_fuzz_target(<name> SOURCES <files...> DEPS <modules...> [DEFINITIONS <defines...>])
#   makes the program fuzz_<name> (in <build>/fuzz) from the sources and the
#   shared fuzz engine (fuzz/fuzz_engine.h, which brings vfs with its
#   container formats, core and platform), the modules above those linked whole. Its seed corpus,
#   <build>/fuzz/corpus/<name>, is written at build time by the seed writer
#   with the project's own writers. scripts/fuzz-smoke runs them.

option(OXLIN_FUZZ "Build the libFuzzer targets under fuzz/ (Clang)" OFF)

if(OXLIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "OXLIN_FUZZ needs Clang (libFuzzer); configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  if(NOT OXLIN_SANITIZE)
    message(FATAL_ERROR "OXLIN_FUZZ needs OXLIN_SANITIZE=ON (the sanitizers find what the fuzzer provokes)")
  endif()
endif()

function(oxlin_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  set(exe fuzz_${name})
  add_executable(${exe} ${F_SOURCES})
  target_link_libraries(${exe} PRIVATE oxlin_fuzz_engine)
  foreach(dep IN LISTS F_DEPS)
    # By the module's own name, so a module that another one brings too is
    # linked once.
    target_link_libraries(${exe} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
  if(F_DEFINITIONS)
    target_compile_definitions(${exe} PRIVATE ${F_DEFINITIONS})
  endif()
  target_compile_options(${exe} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
  oxlin_warnings(${exe})
  add_dependencies(${exe} fuzz_corpora)
  set_property(GLOBAL APPEND PROPERTY OXLIN_FUZZ_TARGETS ${name})
endfunction()
