# Third-party packages; scripts/install-deps installs all of them.
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network DBus Test)
# Qt's lower-case keywords are macros; the macro table's `slots` field must stay a name.
add_compile_definitions(QT_NO_KEYWORDS)
find_package(JPEG REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-res)
find_package(GTest REQUIRED)
if(KORVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()
set(CMAKE_AUTOMOC OFF)
