// Command requests of korvanectl on the instance socket: the running instance answers each on
// its own connection and reads nothing more from it, refuses frames that only look like one,
// and the client gets the reply from a running instance of this user only.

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

// Upper bound in milliseconds for each wait on a signal or on child output.
constexpr int WaitLimitMs = 10000;

// A Status request with no profile and no image; both requests name the same settings folder.
const CommandRequest Status{CommandVerb::Status, {}, {}, "/home/user/.config/korvane"};
// A Reset request carrying profile value 2.
const CommandRequest Reset3{CommandVerb::Reset, 2, {}, "/home/user/.config/korvane"};

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// Every frame of `bytes`.
std::vector<InstanceRequest> Frames(const QByteArray& bytes) {
    // All bytes are fed at once. Collection stops at the first result that is not a whole request,
    // so an ignored frame or a trailing partial frame ends the list.
    RequestReader reader;
    reader.Append({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                   static_cast<std::size_t>(bytes.size())});
    std::vector<InstanceRequest> frames;
    InstanceRequest frame;
    while (reader.Next(frame) == RequestReader::Result::Request) frames.push_back(frame);
    return frames;
}

// Runs a SingleInstance inside the test process. Start must choose Run before Listen opens the
// socket. Every command is then recorded in commands_ and answered Done with output "done".
class ServingInstance : public InstanceTest {
protected:
    ServingInstance() {
        EXPECT_EQ(instance_.Start(std::vector<std::string>{}).action, StartAction::Run);
        EXPECT_TRUE(instance_.Listen());
        QObject::connect(&instance_, &SingleInstance::commandRequested,
                         [this](const CommandRequest& request, const CommandReplier& reply) {
                             commands_.push_back(request);
                             reply({ReplyOutcome::Done, "done", ""});
                         });
    }

    fs::path socketPath() const { return InstanceSocketPath(runtime()); }

    SingleInstance instance_;
    std::vector<CommandRequest> commands_;
    // The spies are declared after instance_, so they are built only once it exists.
    QSignalSpy shown_{&instance_, &SingleInstance::showRequested};
    QSignalSpy exited_{&instance_, &SingleInstance::exitRequested};
};

TEST_F(ServingInstance, ACommandIsAnsweredOnItsConnectionWhichThenCloses) {
    const auto socket = ConnectRaw(socketPath());
    // What follows the command on its connection is never read: the exit request is not taken.
    WriteRaw(*socket,
             Concat(EncodeRequest(MakeCommandRequest(Reset3)), EncodeRequest(MakeExitRequest())));
    // The connection closes after the one reply. commands_ holds only Reset3, and the exit request
    // written behind it is never acted on.
    ASSERT_TRUE(WaitUntilDropped(*socket));
    EXPECT_EQ(commands_, std::vector{Reset3});
    EXPECT_EQ(Frames(socket->readAll()), std::vector{MakeReply({ReplyOutcome::Done, "done", ""})});
    // Lets any queued exitRequested signal be delivered before it is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(exited_.count(), 0);
}

TEST_F(ServingInstance, FramesThatOnlyLookLikeACommandAreNotServed) {
    // A look-alike command: its lParam no longer matches the check pair.
    InstanceRequest wrongPair = MakeCommandRequest(Status);
    ++wrongPair.lParam;
    // Another look-alike: a command's fields under the show message number.
    InstanceRequest showMessage = MakeCommandRequest(Status);
    showMessage.message = ShowRequestMessage;
    const auto socket = ConnectRaw(socketPath());
    // A forged reply sent to the instance follows, and a genuine show request comes last.
    for (const InstanceRequest& frame :
         {wrongPair, showMessage, MakeReply({ReplyOutcome::Done, "forged", ""}),
          MakeShowRequest("last")}) {
        WriteRaw(*socket, EncodeRequest(frame));
    }
    // Frames of one connection are handled in order: once the show has come, the others were
    // refused, and the connection is still open.
    ASSERT_TRUE(shown_.wait(WaitLimitMs));
    EXPECT_TRUE(commands_.empty());
    EXPECT_EQ(socket->state(), QLocalSocket::ConnectedState);
    // Refused frames get no reply bytes back.
    EXPECT_EQ(socket->bytesAvailable(), 0);
}

TEST_F(InstanceTest, ClientGetsTheRunningInstancesReply) {
    // Before any child runs, the client finds no instance.
    EXPECT_EQ(AskRunningInstance(Status).result, CommandHandOver::NotRunning);
    QByteArray line;
    // The child prints "listening" once its socket accepts connections. Its "answer" mode must
    // return the reply compared below.
    const auto child = test::StartChild({"run-instance", "answer"}, line);
    ASSERT_EQ(line, "listening");
    const CommandExchange exchange = AskRunningInstance(Reset3);
    EXPECT_EQ(exchange.result, CommandHandOver::Answered);
    EXPECT_EQ(exchange.reply,
              (CommandReply{ReplyOutcome::Done, "3 2 /home/user/.config/korvane", "none"}));
    // Killing and waiting keeps the child from outliving the test.
    child->kill();
    child->waitForFinished();
}

// Connections that take every slot of the running instance, each having sent `frame`.
std::vector<std::unique_ptr<QLocalSocket>> FillSlots(const fs::path& socketPath,
                                                     const Bytes& frame) {
    // Eight connections are opened; an empty `frame` leaves them idle.
    std::vector<std::unique_ptr<QLocalSocket>> connections;
    for (int i = 0; i < 8; ++i) {
        connections.push_back(ConnectRaw(socketPath));
        if (!frame.empty()) WriteRaw(*connections.back(), frame);
    }
    return connections;
}

// The reply to a request that was not carried out has no output and no error text.
const InstanceRequest NotCarriedOut = MakeReply({ReplyOutcome::NotCarriedOut, {}, {}});

TEST_F(InstanceTest, AFullInstanceDropsItsOldestIdleConnectionToServeARequest) {
    QByteArray line;
    const auto child = test::StartChild({"run-instance", "answer"}, line);
    ASSERT_EQ(line, "listening");
    // Eight idle connections are opened to the child before the client asks.
    const auto idle = FillSlots(InstanceSocketPath(runtime()), {});
    const CommandExchange exchange = AskRunningInstance(Reset3);
    EXPECT_EQ(exchange.result, CommandHandOver::Answered);
    EXPECT_EQ(exchange.reply.outcome, ReplyOutcome::Done);
    // The oldest idle connection made room, and is told that nothing it sent was carried out.
    ASSERT_TRUE(WaitUntilDropped(*idle.front()));
    // The dropped connection's only frame is the NotCarriedOut reply.
    EXPECT_EQ(Frames(idle.front()->readAll()), std::vector{NotCarriedOut});
    for (std::size_t i = 1; i < idle.size(); ++i) {
        EXPECT_EQ(idle[i]->state(), QLocalSocket::ConnectedState) << i;
    }
    child->kill();
    child->waitForFinished();
}

TEST_F(InstanceTest, ARequestAFullInstanceCannotReadIsToldItWasNotCarriedOut) {
    QByteArray line;
    const auto child = test::StartChild({"run-instance", "hold"}, line);
    ASSERT_EQ(line, "listening");
    const auto waiting =
        FillSlots(InstanceSocketPath(runtime()), EncodeRequest(MakeCommandRequest(Status)));
    // Counts one "command" line per connection the child has taken, and waits for more output
    // otherwise. The assert ends the test if nothing arrives within WaitLimitMs.
    for (int taken = 0; taken < 8;) {
        if (child->canReadLine()) {
            ASSERT_EQ(child->readLine().trimmed(), "command");
            ++taken;
        } else {
            ASSERT_TRUE(child->waitForReadyRead(WaitLimitMs));
        }
    }
    // All eight connections hold commands the child has not answered. The new request is therefore
    // answered NotCarriedOut rather than served.
    const CommandExchange exchange = AskRunningInstance(Reset3);
    EXPECT_EQ(exchange.result, CommandHandOver::Answered);
    EXPECT_EQ(exchange.reply, NotCarriedOut.reply);
    child->kill();
    child->waitForFinished();
}

TEST_F(InstanceTest, ClientSendsNoCommandToAListenerOfAnotherUser) {
    // Making the child another user needs root, so the test is skipped otherwise.
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to run a listener as another user";
    const fs::path folder = root_.path() / "shared";
    fs::create_directories(folder);
    // The folder is open to all, so the other user's child can create its socket there.
    fs::permissions(folder, fs::perms::all);
    const QString path = QString::fromStdString((folder / "instance.socket").string());
    QByteArray line;
    const auto child = test::StartChild({"listen-as-nobody", path}, line);
    ASSERT_EQ(line, "listening");
    // A socket whose listener runs as another user counts as no running instance, and the client
    // reports NotRunning.
    EXPECT_EQ(SendCommandRequest(path, Status).result, CommandHandOver::NotRunning);
    child->kill();
    child->waitForFinished();
}

}  // namespace
}  // namespace korvane
