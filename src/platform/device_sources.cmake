# The device link's platform side: hidraw devices and their controller, report descriptors,
# and the Qt event loop and timers.
target_sources(korvane_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hidraw_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidraw_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_event_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_descriptor.cpp)
target_link_libraries(korvane_platform PUBLIC korvane_device PkgConfig::HIDAPI PkgConfig::UDEV
  Qt6::Core)
