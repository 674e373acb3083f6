#pragma once
// korvanectl hands its device and profile requests to a running korvane of the same user.
// Tests that run korvanectl on its own give it a runtime folder of their own, where no
// korvane runs, so that a korvane the developer has open cannot answer in its place.

#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"

namespace korvane::test {

// "env XDG_RUNTIME_DIR=FOLDER ", to put before a korvanectl command line of the shell.
inline std::string OwnRuntimePrefix() {
    static const TempDir runtime;
    static const bool closed = ::chmod(runtime.path().c_str(), S_IRWXU) == 0;
    (void)closed;
    return "env XDG_RUNTIME_DIR='" + runtime.path().string() + "' ";
}

}  // namespace korvane::test
