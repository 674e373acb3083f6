target_sources(korvane_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/process_paths.cpp)
