/*
 * Gives each single-instance test its own folders through environment variables, plus raw socket
 * access and child copies of this test program. The constructor points XDG_RUNTIME_DIR and TMPDIR
 * at folders inside root_, and the destructor unsets them again. The socket and child helpers wait
 * at most WaitLimitMs each. They report a timeout through a failed expectation or their return
 * value.
 */
#include "instance_fixture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <cstdlib>

namespace korvane::test {

namespace {

constexpr int WaitLimitMs = 10000;

}  // namespace

InstanceTest::InstanceTest() {
    std::filesystem::create_directory(runtime());
    // Owner-only, because a runtime folder open to the group or others is not used.
    std::filesystem::permissions(runtime(), std::filesystem::perms::owner_all);
    std::filesystem::create_directory(temp());
    ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    ::setenv("TMPDIR", temp().c_str(), 1);
    ::unsetenv("XDG_ACTIVATION_TOKEN");
}

InstanceTest::~InstanceTest() {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("TMPDIR");
    ::unsetenv("XDG_ACTIVATION_TOKEN");
}

// The walk is recursive, so entries in subfolders are listed as relative paths.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A failed connect is only recorded as a failed expectation; the socket is returned either way.
std::unique_ptr<QLocalSocket> ConnectRaw(const std::filesystem::path& socketPath) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(socketPath.string()));
    EXPECT_TRUE(socket->waitForConnected(WaitLimitMs)) << socketPath;
    return socket;
}

void WriteRaw(QLocalSocket& socket, const std::vector<std::uint8_t>& bytes) {
    socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // flush writes the bytes at once, without waiting for the event loop.
    socket.flush();
}

bool WaitUntilDropped(QLocalSocket& socket) {
    // Checked first, because a connection that has already closed emits no further disconnected
    // signal.
    if (socket.state() == QLocalSocket::UnconnectedState) return true;
    QSignalSpy dropped(&socket, &QLocalSocket::disconnected);
    return dropped.wait(WaitLimitMs);
}

std::unique_ptr<QProcess> StartChild(const QStringList& modeAndArguments, QByteArray& firstLine) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Reruns this test executable with ChildModeArgument in front of the mode and its arguments.
    process->start(QCoreApplication::applicationFilePath(),
                   QStringList{ChildModeArgument} + modeAndArguments);
    EXPECT_TRUE(process->waitForStarted(WaitLimitMs));
    firstLine.clear();
    // Waits until a whole line is buffered or a wait times out. With no line, readLine returns
    // empty text.
    while (!process->canReadLine() && process->waitForReadyRead(WaitLimitMs)) {
    }
    firstLine = process->readLine().trimmed();
    return process;
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace korvane::test
