# The single-instance rule: the request format and the start decision without Qt, and their
# Linux side (lock file, instance socket, hand-over) on Qt Core and Qt Network.
add_library(korvane_instance_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/instance_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_start.cpp)
target_include_directories(korvane_instance_logic PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(korvane_instance_logic PUBLIC korvane_options)

add_library(korvane_instance STATIC
  ${CMAKE_CURRENT_LIST_DIR}/folder_owner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peer_credentials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp)
target_link_libraries(korvane_instance PUBLIC korvane_instance_logic Qt6::Core Qt6::Network)
set_target_properties(korvane_instance PROPERTIES AUTOMOC ON)
