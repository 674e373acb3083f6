// The running instance's socket under untrusted input: requests with a wrong check pair,
// garbage, oversized frames, too many connections, and peers of another user. The client
// side refuses a listener of another user.

#include "platform/instance/instance_server.h"

#include <QSignalSpy>

#include "instance_fixture.h"
#include "platform/instance/instance_client.h"
#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_request.h"
#include "platform/instance/single_instance.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ConnectRaw;
using test::InstanceTest;
using test::WaitUntilDropped;
using test::WriteRaw;
using Bytes = std::vector<std::uint8_t>;

// Bounds each wait for a signal or for a dropped peer, so a failure ends the test instead of
// hanging it.
constexpr int WaitLimitMs = 10000;

// A running first instance and spies on what it is asked.
class RunningInstance : public InstanceTest {
protected:
    // With no start words and a free lock, Start must choose Run before Listen opens the socket
    // that the tests connect to.
    RunningInstance() {
        EXPECT_EQ(instance_.Start(std::vector<std::string>{}).action, StartAction::Run);
        EXPECT_TRUE(instance_.Listen());
    }

    fs::path socketPath() const { return InstanceSocketPath(runtime()); }

    SingleInstance instance_;
    // The spies are declared after instance_, so they are built after it, as they need its
    // signals.
    QSignalSpy shown_{&instance_, &SingleInstance::showRequested};
    QSignalSpy exited_{&instance_, &SingleInstance::exitRequested};
};

template <typename Change>
Bytes Encoded(InstanceRequest request, Change change) {
    change(request);
    return EncodeRequest(request);
}

TEST_F(RunningInstance, OnlyGenuineRequestsAreActedOn) {
    const auto socket = ConnectRaw(socketPath());
    // All frames share one connection, and each of the first five breaks one rule. Refusing them
    // must not end the connection, since the last frame is still shown.
    for (const Bytes& frame : {
             Encoded(MakeShowRequest("a"), [](auto& r) { ++r.wParam; }),
             Encoded(MakeShowRequest("b"), [](auto& r) { --r.lParam; }),
             Encoded(MakeShowRequest("c"), [](auto& r) { r.message = ExitRequestMessage; }),
             Encoded(MakeExitRequest(), [](auto& r) { r.message = ShowRequestMessage; }),
             Encoded(MakeExitRequest(), [](auto& r) { r.kind = static_cast<RequestKind>(7); }),
             EncodeRequest(MakeShowRequest("last")),
         }) {
        WriteRaw(*socket, frame);
    }
    // Frames of one connection are handled in order: once the last has arrived, the others
    // have been refused.
    ASSERT_TRUE(shown_.wait(WaitLimitMs));
    EXPECT_EQ(shown_.count(), 1);
    // The first argument of showRequested is the token.
    EXPECT_EQ(shown_.at(0).at(0).toString(), "last");
    EXPECT_EQ(exited_.count(), 0);
}

TEST_F(RunningInstance, GarbageAndOversizedStreamsAreDroppedWithoutHarm) {
    const Bytes text = {'G', 'E', 'T', ' ', '/', '\r', '\n'};
    // Its length bytes hold 0xFFFF, which ends the stream on the header alone, without waiting for
    // the body.
    const Bytes oversized = {'K', 'V', 'N', 'I', 1, 2, 0, 0xFF, 0xFF};
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"text", text},
        {"oversized header", oversized},
        {"a megabyte of zeros", Bytes(1 << 20, 0)},
        {"a megabyte after a valid header",
         [&] {
             // A megabyte of 'A' whose first bytes are the oversized header, so the drop must come
             // from the header and not after buffering the rest.
             Bytes bytes(1 << 20, 'A');
             std::copy(oversized.begin(), oversized.end(), bytes.begin());
             return bytes;
         }()},
    };
    // Each case gets a connection of its own, because a stream that cannot be framed is dropped.
    for (const auto& c : cases) {
        const auto socket = ConnectRaw(socketPath());
        WriteRaw(*socket, c.bytes);
        EXPECT_TRUE(WaitUntilDropped(*socket)) << c.name;
    }
    // The instance still takes requests.
    EXPECT_EQ(SendExitRequest(QString::fromStdString(socketPath().string())), HandOver::Sent);
    EXPECT_TRUE(exited_.wait(WaitLimitMs));
    EXPECT_EQ(shown_.count(), 0);
}

TEST_F(RunningInstance, FramesInPiecesAreTakenWholeAndAHalfFrameBeforeTheEndIsDropped) {
    const Bytes first = EncodeRequest(MakeShowRequest("first"));
    const Bytes second = EncodeRequest(MakeShowRequest("second"));
    // The first half of the second frame, which can never complete before the socket closes.
    const Bytes secondHalf(second.begin(), second.begin() + std::ssize(second) / 2);
    const struct {
        const char* name;
        std::vector<Bytes> pieces;  // each sent once the server has had a chance to read
        QStringList shown;
    } cases[] = {
        {"a byte at a time",
         [&] {
             std::vector<Bytes> bytes;
             for (const std::uint8_t byte : first) bytes.push_back({byte});
             return bytes;
         }(),
         {"first"}},
        {"a frame and half of the next, then the end", {first, secondHalf}, {"first"}},
    };
    for (const auto& c : cases) {
        // Each case counts only its own signals.
        shown_.clear();
        {
            const auto socket = ConnectRaw(socketPath());
            for (const Bytes& piece : c.pieces) {
                WriteRaw(*socket, piece);
                // Lets the server read each piece before the next one is written.
                QCoreApplication::processEvents();
            }
        }
        ASSERT_TRUE(shown_.wait(WaitLimitMs)) << c.name;
        // One more pass of the event loop lets any later show signal arrive before counting, so a
        // half frame taken by mistake would appear here.
        QCoreApplication::processEvents();
        QStringList tokens;
        for (const auto& arguments : shown_) tokens.push_back(arguments.at(0).toString());
        EXPECT_EQ(tokens, c.shown) << c.name;
    }
}

TEST_F(RunningInstance, AConnectionBeyondTheLimitTakesTheSlotOfTheOldestIdleOne) {
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Eight idle connections, then a ninth. The one at the front, the oldest, is the one expected
    // to drop.
    for (int i = 0; i < 8; ++i) idle.push_back(ConnectRaw(socketPath()));
    const auto newest = ConnectRaw(socketPath());
    ASSERT_TRUE(WaitUntilDropped(*idle.front()));
    // It is told that what it might have sent was not carried out.
    RequestReader reader;
    const QByteArray told = idle.front()->readAll();
    // The dropped connection is sent a reply frame in the request format, read here with the same
    // reader.
    reader.Append({reinterpret_cast<const std::uint8_t*>(told.constData()),
                   static_cast<std::size_t>(told.size())});
    InstanceRequest reply;
    ASSERT_EQ(reader.Next(reply), RequestReader::Result::Request);
    EXPECT_EQ(reply, MakeReply({ReplyOutcome::NotCarriedOut, {}, {}}));
    // The newest and the others within the limit are served.
    WriteRaw(*newest, EncodeRequest(MakeShowRequest("newest")));
    WriteRaw(*idle.back(), EncodeRequest(MakeShowRequest("open")));
    while (shown_.count() < 2) ASSERT_TRUE(shown_.wait(WaitLimitMs));
    QStringList tokens{shown_.at(0).at(0).toString(), shown_.at(1).at(0).toString()};
    tokens.sort();
    EXPECT_EQ(tokens, (QStringList{"newest", "open"}));
}

// A folder the other user can reach, for a socket both users use.
fs::path SharedFolder(const fs::path& root) {
    const fs::path shared = root / "shared";
    fs::create_directory(shared);
    // fs::perms::all opens the folder to every user, so the other user can reach the socket inside
    // it.
    fs::permissions(shared, fs::perms::all);
    return shared;
}

TEST_F(InstanceTest, ServerRefusesPeersOfAnotherUser) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to run a peer as another user";
    const fs::path socketPath = SharedFolder(root_.path()) / "instance.socket";
    InstanceServer server;
    ASSERT_TRUE(server.Listen(QString::fromStdString(socketPath.string())));
    // The socket file is opened to all as well, so the other user can connect, and any refusal
    // must come from the server's check of the peer.
    fs::permissions(socketPath, fs::perms::all);
    QSignalSpy shown(&server, &InstanceServer::showRequested);
    QByteArray line;
    // In this program's send-show-as-nobody mode, the child prints "sent" once it has written a
    // genuine show frame.
    const auto child = test::StartChild(
        {"send-show-as-nobody", QString::fromStdString(socketPath.string())}, line);
    ASSERT_EQ(line, "sent");
    // The child ends with 0 once the server has dropped its connection unread.
    QSignalSpy finished(child.get(), &QProcess::finished);
    ASSERT_TRUE(finished.wait(WaitLimitMs));
    EXPECT_EQ(child->exitCode(), 0);
    EXPECT_EQ(shown.count(), 0);
    // The same request from this user is taken.
    const auto socket = ConnectRaw(socketPath);
    // This is the same token the child sent, so only the peer's user differs.
    WriteRaw(*socket, EncodeRequest(MakeShowRequest("from-another-user")));
    EXPECT_TRUE(shown.wait(WaitLimitMs));
}

TEST_F(InstanceTest, ClientSendsNothingToAndKillsNoListenerOfAnotherUser) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to run a listener as another user";
    const fs::path socketPath = SharedFolder(root_.path()) / "instance.socket";
    const QString path = QString::fromStdString(socketPath.string());
    QByteArray line;
    const auto child = test::StartChild({"listen-as-nobody", path}, line);
    ASSERT_EQ(line, "listening");
    // Both sends report OtherUser. The child, still running, shows that the listener was not
    // killed.
    EXPECT_EQ(SendShowRequest(path, ""), HandOver::OtherUser);
    EXPECT_EQ(SendExitRequest(path), HandOver::OtherUser);
    EXPECT_EQ(child->state(), QProcess::Running);
    // The child's listener runs until it is killed, so it is ended here.
    child->kill();
    child->waitForFinished();
}

}  // namespace
}  // namespace korvane
