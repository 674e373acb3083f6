# Build speed of the GoogleTest programs: in both builds every test program reuses one of two
# precompiled headers (GoogleTest; GoogleTest and Qt for the programs that use Qt) instead of
# parsing them in each of its sources. Parsing is about half of a test source's compile even in
# the sanitizer build (-O0).
#
# A precompiled header is only used when the flags it was built with match (GCC checks the
# position-independence mode among others), so each is owned by a test program of its own kind:
# an executable that runs no tests. CMake adds -Winvalid-pch, which -Werror turns into an error
# when one does not fit.

# Every target defined in DIR and the folders below it.
function(korvane_targets_below dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    korvane_targets_below(${folder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# What of Qt TARGET uses, itself or through one of the project's libraries: "Widgets", "Core"
# (Qt without the widgets) or nothing.
function(korvane_qt_used target result)
  get_target_property(own ${target} LINK_LIBRARIES)
  get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
  set(used "")
  foreach(library IN LISTS own passed)
    set(below "")
    if(library MATCHES "^Qt6::Widgets$")
      set(below Widgets)
    elseif(library MATCHES "^Qt6::")
      set(below Core)
    elseif(TARGET ${library} AND library MATCHES "^korvane_")
      korvane_qt_used(${library} below)
    endif()
    if(below STREQUAL "Widgets")
      set(used Widgets)
      break()
    elseif(below)
      set(used Core)
    endif()
  endforeach()
  set(${result} ${used} PARENT_SCOPE)
endfunction()

# Where the standard headers come from a precompiled header, GCC 12's object-size analysis
# reports false out-of-bounds reads and writes in the memcpy of std::basic_string's copies
# (never without it, even with -Wsystem-headers): there the test programs go without those three
# checks, and the sanitizer build, which runs them under AddressSanitizer, finds real
# out-of-bounds accesses.
function(korvane_precompiled_header_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread
      -Wno-stringop-overflow)
  endif()
endfunction()

# Test code is optimised lightly in the release build (the libraries it tests keep the
# release build's optimisation), which compiles it faster.
function(korvane_test_program_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
endfunction()

# The two programs that own the precompiled headers; defined before the test programs, which
# reuse them.
function(korvane_add_test_headers)
  # CMake needs a source of the owner's own to place its precompiled header.
  set(source ${CMAKE_CURRENT_BINARY_DIR}/test_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Owns the test programs' precompiled headers.\n")
  set(gtest_headers <gtest/gtest.h>)
  add_executable(korvane_test_headers ${source})
  target_link_libraries(korvane_test_headers PRIVATE korvane_options GTest::gtest_main)
  target_precompile_headers(korvane_test_headers PRIVATE ${gtest_headers})
  korvane_test_program_options(korvane_test_headers)
  korvane_precompiled_header_options(korvane_test_headers)

  add_executable(korvane_qt_test_headers ${source})
  # Not QTest: it reads a macro that differs in each folder (QT_TESTCASE_BUILDDIR).
  target_link_libraries(korvane_qt_test_headers PRIVATE korvane_options GTest::gtest_main
    Qt6::Widgets)
  target_precompile_headers(korvane_qt_test_headers PRIVATE ${gtest_headers} <QApplication>)
  korvane_test_program_options(korvane_qt_test_headers)
  korvane_precompiled_header_options(korvane_qt_test_headers)
endfunction()

# Applies the precompiled headers and the test programs' optimisation to every GoogleTest
# program below DIR.
function(korvane_speed_up_test_programs dir)
  korvane_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT type STREQUAL "EXECUTABLE" OR NOT libraries MATCHES "GTest::|korvane_widget_test_main"
       OR target MATCHES "_test_headers$")
      continue()
    endif()
    korvane_test_program_options(${target})
    if(NOT TARGET korvane_test_headers)
      continue()
    endif()
    # Qt without the widgets differs from both headers in its flags (-fPIC, the modules' macros).
    korvane_qt_used(${target} qt)
    if(qt STREQUAL "Widgets")
      target_precompile_headers(${target} REUSE_FROM korvane_qt_test_headers)
    elseif(NOT qt)
      target_precompile_headers(${target} REUSE_FROM korvane_test_headers)
    else()
      continue()
    endif()
    korvane_precompiled_header_options(${target})
  endforeach()
endfunction()
