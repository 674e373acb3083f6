#pragma once
// Writing an exported file to wherever the user named: a regular file is replaced safely;
// a pipe, a terminal, /dev/null, standard output or another open descriptor (/dev/fd/N) is
// written into as a stream.

#include <cstdint>
#include <filesystem>
#include <span>

#include "files/file_error.h"

namespace korvane {

// Every other kind of file (block and character devices, sockets, folders) is refused with
// the reason, so that an export never replaces a device node.
SaveResult ExportFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace korvane
