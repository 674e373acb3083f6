# The skin engine's window-system side: skin windows, captions, timers, native controls.
target_sources(korvane_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/form_hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/place_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_skin_timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_text_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_host.cpp)
target_link_libraries(korvane_platform PUBLIC Qt6::Widgets korvane_skin)
