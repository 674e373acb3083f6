# Project-wide warning and sanitizer flags, applied to every target through korvane_options.
add_library(korvane_options INTERFACE)
target_compile_options(korvane_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
if(KORVANE_WERROR)
  target_compile_options(korvane_options INTERFACE -Werror)
endif()
if(KORVANE_SANITIZE)
  target_compile_options(korvane_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(korvane_options INTERFACE -fsanitize=address,undefined)
  # Line tables only (after the build type's -g, so they win): the sanitizers' reports keep
  # their file:line frames, and the build skips most of the debug information's cost.
  target_compile_options(korvane_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU>:-g1> $<$<CXX_COMPILER_ID:Clang>:-gline-tables-only>)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false -Wrestrict positives inside std::string at -O3.
  target_compile_options(korvane_options INTERFACE -Wno-restrict)
endif()
if(KORVANE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Coverage for libFuzzer in every library a fuzz target exercises, so that it sees the code
  # it fuzzes; the fuzz targets themselves add the libFuzzer runtime (-fsanitize=fuzzer).
  target_compile_options(korvane_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
