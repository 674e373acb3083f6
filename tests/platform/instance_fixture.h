#pragma once
// Pieces shared by the single-instance tests: fresh runtime and temporary folders in the
// environment, raw connections to an instance socket, and child processes of this test
// program that play another instance (the modes are in instance_test_main.cpp).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace korvane::test {

// The argument that turns this test program into a child instance.
inline constexpr const char* ChildModeArgument = "--instance-child";
// The user a child becomes when the tests run as root.
inline constexpr unsigned OtherUid = 65534;

// Each test gets a private runtime folder as XDG_RUNTIME_DIR and an empty TMPDIR.
class InstanceTest : public ::testing::Test {
protected:
    InstanceTest();
    ~InstanceTest() override;

    std::filesystem::path runtime() const { return root_ / "runtime"; }
    std::filesystem::path temp() const { return root_ / "tmp"; }

    TempDir root_;
};

// Every file and folder below `folder`, relative and sorted.
std::vector<std::string> Listing(const std::filesystem::path& folder);

std::unique_ptr<QLocalSocket> ConnectRaw(const std::filesystem::path& socketPath);
void WriteRaw(QLocalSocket& socket, const std::vector<std::uint8_t>& bytes);
// Runs the event loop until the other end has closed the connection.
bool WaitUntilDropped(QLocalSocket& socket);

// Starts this program as a child in `mode`; `firstLine` receives the first line it prints
// (empty when it printed none).
std::unique_ptr<QProcess> StartChild(const QStringList& modeAndArguments, QByteArray& firstLine);

bool RunningAsRoot();

}  // namespace korvane::test
