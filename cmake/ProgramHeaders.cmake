# Build speed of the program libraries and programs on Qt Widgets: they reuse one precompiled
# header (Qt Widgets, its painting and the standard headers they share) instead of parsing Qt in
# each of their sources. A precompiled header is only used when the flags it was built with match
# (GCC checks the position-independence mode and the macros it reads among others): its owner is
# a static library of their own kind (Qt makes every target position-independent), and CMake adds
# -Winvalid-pch, which -Werror turns into an error when one does not fit.

set(KORVANE_WIDGET_HEADERS
  <QApplication> <QGuiApplication> <QMenu> <QPainter> <QString> <QTimer> <QWidget>
  <algorithm> <array> <filesystem> <functional> <memory> <optional> <string> <string_view>
  <vector>)

# The library that owns the precompiled header; defined before the libraries, which reuse it.
function(korvane_add_program_headers)
  # CMake needs a source of the owner's own to place its precompiled header.
  set(source ${CMAKE_CURRENT_BINARY_DIR}/widget_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Owns the Qt libraries' precompiled header.\n")
  add_library(korvane_widget_headers STATIC ${source})
  target_link_libraries(korvane_widget_headers PRIVATE korvane_options Qt6::Widgets)
  target_precompile_headers(korvane_widget_headers PRIVATE ${KORVANE_WIDGET_HEADERS})
endfunction()

# Applies the precompiled header to every library and program in the folders given (and below
# them) that uses Qt Widgets.
function(korvane_share_widget_headers)
  set(targets "")
  foreach(dir IN LISTS ARGN)
    korvane_targets_below(${dir} below)
    list(APPEND targets ${below})
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    korvane_qt_used(${target} qt)
    if(qt STREQUAL "Widgets")
      target_precompile_headers(${target} REUSE_FROM korvane_widget_headers)
    endif()
  endforeach()
endfunction()
