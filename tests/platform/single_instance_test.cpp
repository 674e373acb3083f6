// Two instances of the program: the start-up test, the hand-over of the show and exit
// requests, "Destroy" against a child process that plays the running instance, and what a
// second instance leaves on disk (nothing).

#include "platform/instance/single_instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSignalSpy>
#include <csignal>
#include <cstring>

#include "instance_fixture.h"
#include "platform/instance/instance_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::InstanceTest;
using test::Listing;
using Words = std::vector<std::string>;

constexpr int WaitLimitMs = 10000;

// The socket file an instance leaves behind when it is killed.
void MakeStaleSocket(const fs::path& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(descriptor, 1), 0);
    ::close(descriptor);
}

TEST_F(InstanceTest, SecondInstanceShowsTheFirstAndWritesNothing) {
    SingleInstance first;
    EXPECT_EQ(first.Start(Words{}), (StartPlan{StartAction::Run, true}));
    ASSERT_TRUE(first.Listen());
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    QSignalSpy exited(&first, &SingleInstance::exitRequested);
    const auto before = Listing(root_.path());
    ::setenv("XDG_ACTIVATION_TOKEN", "kwin-1234_TIME5678", 1);
    SingleInstance second;
    // "Hide" too hands over the show request.
    EXPECT_EQ(second.Start(Words{"Hide"}), (StartPlan{StartAction::SendShow, false}));
    EXPECT_EQ(second.handOver(), HandOver::Sent);
    EXPECT_FALSE(second.Listen());
    ASSERT_TRUE(shown.wait(WaitLimitMs));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), "kwin-1234_TIME5678");
    EXPECT_EQ(exited.count(), 0);
    EXPECT_EQ(Listing(root_.path()), before);
}

TEST_F(InstanceTest, FirstInstanceIsReachedOnlyOnceItListensOverAStaleSocket) {
    MakeStaleSocket(InstanceSocketPath(runtime()));
    SingleInstance first;
    EXPECT_EQ(first.Start(Words{"Hide"}), (StartPlan{StartAction::Run, false}));
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    const auto before = Listing(root_.path());
    SingleInstance early;
    EXPECT_EQ(early.Start(Words{}).action, StartAction::SendShow);
    EXPECT_EQ(early.handOver(), HandOver::NotReached);
    EXPECT_EQ(Listing(root_.path()), before);
    ASSERT_TRUE(first.Listen());
    SingleInstance later;
    EXPECT_EQ(later.Start(Words{}).action, StartAction::SendShow);
    EXPECT_EQ(later.handOver(), HandOver::Sent);
    ASSERT_TRUE(shown.wait(WaitLimitMs));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), "");
}

TEST_F(InstanceTest, AnInstanceIsReachedInARuntimeFolderTooLongForASocketAddress) {
    const fs::path longRuntime = root_.path() / std::string(110, 'r');
    fs::create_directory(longRuntime);
    fs::permissions(longRuntime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", longRuntime.c_str(), 1);
    SingleInstance first;
    EXPECT_EQ(first.Start(Words{}).action, StartAction::Run);
    ASSERT_TRUE(first.Listen()) << first.listenError().toStdString();
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    SingleInstance second;
    EXPECT_EQ(second.Start(Words{}).action, StartAction::SendShow);
    EXPECT_EQ(second.handOver(), HandOver::Sent);
    ASSERT_TRUE(shown.wait(WaitLimitMs));
    // Only this user may open the socket.
    const auto mode = fs::status(first.socketPath()).permissions();
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(InstanceTest, DestroyWithoutARunningInstanceEndsAndWritesNothing) {
    const auto destroy = [] {
        SingleInstance instance;
        return instance.Start(Words{"Destroy"});
    };
    const auto before = Listing(root_.path());
    EXPECT_EQ(destroy(), (StartPlan{StartAction::End, false}));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(destroy(), (StartPlan{StartAction::End, false}));
    EXPECT_EQ(Listing(root_.path()), before);
    // After an instance has ended, its lock file stays, free.
    {
        SingleInstance ended;
        ASSERT_EQ(ended.Start(Words{}).action, StartAction::Run);
        ASSERT_TRUE(ended.Listen());
    }
    EXPECT_EQ(destroy(), (StartPlan{StartAction::End, false}));
}

TEST_F(InstanceTest, WithoutAUsableFolderTheProgramRunsUnguarded) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const fs::path own = temp() / ("korvane-" + std::to_string(::geteuid()));
    fs::create_directory(own);
    fs::permissions(own, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    SingleInstance instance;
    EXPECT_EQ(instance.Start(Words{"Hide"}), (StartPlan{StartAction::RunUnguarded, false}));
    EXPECT_FALSE(instance.Listen());
    SingleInstance destroyer;
    EXPECT_EQ(destroyer.Start(Words{"Destroy"}).action, StartAction::End);
    EXPECT_TRUE(Listing(own).empty());
}

TEST_F(InstanceTest, DestroyEndsTheRunningInstanceAndKillsOneThatStays) {
    const struct {
        const char* behaviour;
        HandOver handOver;
        QProcess::ExitStatus status;
        int code;
    } cases[] = {
        {"quit", HandOver::Exited, QProcess::NormalExit, 0},
        {"ignore", HandOver::Killed, QProcess::CrashExit, SIGKILL},
    };
    for (const auto& c : cases) {
        QByteArray line;
        const auto child = test::StartChild({"run-instance", c.behaviour}, line);
        ASSERT_EQ(line, "listening") << c.behaviour;
        SingleInstance destroyer;
        EXPECT_EQ(destroyer.Start(Words{"Destroy"}), (StartPlan{StartAction::SendExit, false}));
        EXPECT_EQ(destroyer.handOver(), c.handOver) << c.behaviour;
        ASSERT_TRUE(child->waitForFinished(WaitLimitMs)) << c.behaviour;
        EXPECT_EQ(child->exitStatus(), c.status) << c.behaviour;
        EXPECT_EQ(child->exitCode(), c.code) << c.behaviour;
        // The lock is free once "Destroy" returns, so a new start can follow at once.
        EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Free) << c.behaviour;
    }
    // The killed instance left its socket file; the next instance listens all the same.
    SingleInstance next;
    EXPECT_EQ(next.Start(Words{}).action, StartAction::Run);
    EXPECT_TRUE(next.Listen());
}

TEST_F(InstanceTest, DestroyNeverKillsItsOwnProcess) {
    // An instance of this very process (as when the program asks itself to exit): the
    // request is sent, nothing is waited for or killed.
    SingleInstance first;
    ASSERT_EQ(first.Start(Words{}).action, StartAction::Run);
    ASSERT_TRUE(first.Listen());
    QSignalSpy exited(&first, &SingleInstance::exitRequested);
    SingleInstance destroyer;
    EXPECT_EQ(destroyer.Start(Words{"Destroy"}).action, StartAction::SendExit);
    EXPECT_EQ(destroyer.handOver(), HandOver::Sent);
    EXPECT_TRUE(exited.wait(WaitLimitMs));
}

}  // namespace
}  // namespace korvane
