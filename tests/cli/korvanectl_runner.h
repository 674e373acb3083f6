#pragma once
// Runs korvanectl as a user would: through the shell, optionally as an unprivileged user (CI
// runs as root, which ignores file permissions), with a file size limit that fakes a full disk,
// or in a mount namespace where a folder is mounted read-only.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/own_runtime.h"

namespace korvane::test {

struct CtlResult {
    int status;
    std::string output;  // standard output and standard error
};

struct CtlLimits {
    bool unprivileged = false;                           // as user and group 65534
    std::optional<int> fileSizeBlocks;                   // ulimit -f, in 512-byte blocks
    std::optional<std::filesystem::path> readOnlyMount;  // this folder mounted read-only
};

inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline CtlResult RunKorvanectl(const std::vector<std::string>& args, const CtlLimits& limits = {}) {
    std::string command = OwnRuntimePrefix() + ShellQuoted(KORVANECTL_PATH);
    for (const auto& arg : args) command += " " + ShellQuoted(arg);
    if (limits.unprivileged && ::geteuid() == 0) {
        command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
    }
    if (limits.fileSizeBlocks) {
        // Ignored, SIGXFSZ stays ignored in korvanectl, whose writes then fail with EFBIG.
        command =
            "trap '' XFSZ; ulimit -f " + std::to_string(*limits.fileSizeBlocks) + "; " + command;
    }
    if (limits.readOnlyMount) {
        const std::string folder = ShellQuoted(limits.readOnlyMount->string());
        command = "unshare -m sh -c " +
                  ShellQuoted("mount --bind " + folder + " " + folder +
                              " && mount -o remount,bind,ro " + folder + " && " + command);
    }
    command += " 2>&1";
    CtlResult result{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Whether a read-only bind mount can be made here (it needs a mount namespace).
inline bool CanMountReadOnly(const std::filesystem::path& folder) {
    const std::string quoted = ShellQuoted(folder.string());
    const std::string command = "unshare -m sh -c " +
                                ShellQuoted("mount --bind " + quoted + " " + quoted +
                                            " && mount -o remount,bind,ro " + quoted) +
                                " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace korvane::test
