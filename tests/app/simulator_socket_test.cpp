// The simulated receiver's control socket under careless and hostile clients: clients that
// close while their command runs the event loop, overlong lines, too many connections, idle
// connections, and a client that never reads its answers.

#include "app/simulator_socket.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/simulator/simulated_receiver.h"
#include "platform/core/qt_event_loop.h"
#include "platform/instance/local_connection.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

// Every wait gives up after ten seconds, so a hang fails the test instead of stalling it.
constexpr int WaitLimitMs = 10000;

// Counts receiver arrivals and can run a hook inside each one, where the link would start its
// apply.
struct Events : HidControllerEvents {
    void HidCtrlArrival(HidDevice&) override {
        ++arrivals;
        if (onArrival) onArrival();
    }
    void HidCtrlDeviceUnplug(HidDevice&) override {}
    void HidCtrlDeviceData(HidDevice&, std::uint8_t, std::span<const std::uint8_t>) override {}
    int arrivals = 0;
    std::function<void()> onArrival;  // as the link's apply, which runs the event loop
};

class SimulatorSocketTest : public ::testing::Test {
protected:
    // The controller reports to these events, so every plug is counted.
    SimulatorSocketTest() { controller_.setEvents(&events_); }

    void Start(SimulatorSocket::Limits limits = {}) {
        server_ = std::make_unique<SimulatorSocket>(
            std::make_unique<SimulatorControl>(controller_, receiver_, loop_), limits);
        // Each test listens on a socket in its own temporary folder; limits not given keep
        // SimulatorSocket's defaults.
        ASSERT_TRUE(server_->Listen(path())) << server_->errorString().toStdString();
    }

    QString path() const { return QString::fromStdString((dir_.path() / "control").string()); }

    std::unique_ptr<QLocalSocket> Connect() {
        auto client = std::make_unique<QLocalSocket>();
        client->connectToServer(path());
        EXPECT_TRUE(client->waitForConnected(WaitLimitMs));
        return client;
    }

    // The connections the server holds.
    qsizetype serverConnections() const { return server_->findChildren<LocalConnection*>().size(); }

    // Runs the event loop as the link's apply does until `done`; false at the wait limit.
    bool RunUntil(const std::function<bool()>& done) {
        // One deadline covers the whole wait, not each turn of the loop.
        const QDeadlineTimer limit(WaitLimitMs);
        while (!done()) {
            if (limit.hasExpired()) return false;
            loop_.RunOnce();
        }
        return true;
    }

    // Sends lines and waits for as many answers.
    std::vector<std::string> Ask(QLocalSocket& client, const std::string& lines) {
        client.write(lines.data(), static_cast<qint64>(lines.size()));
        std::vector<std::string> answers;
        // One answer is awaited for each newline sent; the wait also ends when the server drops
        // the client, returning what arrived so far.
        const auto expected = std::count(lines.begin(), lines.end(), '\n');
        RunUntil([&] {
            while (client.canReadLine())
                answers.push_back(client.readLine().trimmed().toStdString());
            return std::ssize(answers) >= expected ||
                   client.state() != QLocalSocket::ConnectedState;
        });
        return answers;
    }

    static bool WaitUntilDropped(QLocalSocket& client) {
        // An already unconnected socket never emits disconnected, so the spy would wait out the
        // whole limit.
        if (client.state() == QLocalSocket::UnconnectedState) return true;
        QSignalSpy dropped(&client, &QLocalSocket::disconnected);
        return dropped.wait(WaitLimitMs);
    }

    QtEventLoop loop_;
    SimulatedController controller_{loop_};
    SimulatedReceiver& receiver_ = controller_.Add();
    Events events_;
    test::TempDir dir_;
    std::unique_ptr<SimulatorSocket> server_;
};

TEST_F(SimulatorSocketTest, ClientsThatCloseWhileTheirCommandRunsGetNoAnswerAndDoNoHarm) {
    Start();
    // The arrival's apply runs the event loop; the client that asked for the plug closes
    // meanwhile, and its connection is deleted before the command ends.
    bool goneDuringCommand = false;
    // Inside the arrival the loop keeps turning until the server holds no connection, which shows
    // the closing client's connection was deleted while its plug command still ran.
    events_.onArrival = [&] {
        goneDuringCommand = RunUntil([&] { return serverConnections() == 0; });
    };
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        // Each round unplugs and then plugs, so every round makes exactly one arrival.
        for (const bool plug : {false, true}) {
            auto client = Connect();
            client->write(plug ? "plug\n" : "unplug\n");
            client->flush();
            // The client closes at once, without waiting for its answer.
            client->disconnectFromServer();
            client.reset();
            ASSERT_TRUE(RunUntil([&] {
                return receiver_.isPluggedIn() == plug && serverConnections() == 0;
            })) << round;
        }
        ASSERT_TRUE(goneDuringCommand) << round;
    }
    EXPECT_EQ(events_.arrivals, Rounds);
    // The hook is removed so the final plug runs without waiting for a deletion.
    events_.onArrival = nullptr;
    // The socket still serves.
    auto client = Connect();
    EXPECT_EQ(Ask(*client, "unplug\nplug\n"), (std::vector<std::string>{"ok", "ok"}));
}

TEST_F(SimulatorSocketTest, AnOverlongLineIsRefusedWholeAndNoneOfItRuns) {
    Start();
    auto client = Connect();
    std::string longest = "battery 7";
    // Padded with spaces to 256 bytes, the longest line the server still runs.
    longest.resize(256, ' ');
    // 263 bytes; the unplug at its end must not run, which the plugged-in check afterwards
    // confirms.
    const std::string overlong = std::string(256, 'x') + " unplug";
    EXPECT_EQ(Ask(*client, longest + "\n" + overlong + "\ndpi 3\n"),
              (std::vector<std::string>{"ok", "error: line longer than 256 bytes", "ok"}));
    EXPECT_TRUE(receiver_.isPluggedIn());
}

TEST_F(SimulatorSocketTest, ConnectionsBeyondTheLimitAreRefusedUntilOthersClose) {
    // Only two connections may be open at once.
    Start({.connections = 2});
    auto first = Connect();
    auto second = Connect();
    EXPECT_EQ(Ask(*first, "answer\n"), std::vector<std::string>{"ok"});
    EXPECT_EQ(Ask(*second, "answer\n"), std::vector<std::string>{"ok"});
    auto refused = Connect();
    // The third client is dropped by the server, not kept waiting.
    EXPECT_TRUE(WaitUntilDropped(*refused));
    first->abort();
    // Once the server has let go of the aborted client, there is room for one more.
    ASSERT_TRUE(RunUntil([&] { return serverConnections() == 1; }));
    auto later = Connect();
    EXPECT_EQ(Ask(*later, "answer\n"), std::vector<std::string>{"ok"});
}

TEST_F(SimulatorSocketTest, IdleConnectionsAreClosed) {
    // A connection that stays quiet for 50 ms is closed, whatever it sent before.
    Start({.idle = std::chrono::milliseconds(50)});
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"silent", ""},
        {"a line without its end", "unpl"},
        {"quiet after a command", "answer\n"},
    };
    for (const auto& c : cases) {
        auto client = Connect();
        client->write(c.bytes);
        EXPECT_TRUE(WaitUntilDropped(*client)) << c.name;
    }
    // The partial "unpl" never ran as a command.
    EXPECT_TRUE(receiver_.isPluggedIn());
}

TEST_F(SimulatorSocketTest, AClientThatNeverReadsItsAnswersIsNoLongerServedAndClosed) {
    // Unread answers are limited to 1024; past that the client is no longer served, and the 200 ms
    // idle limit closes it.
    Start({.idle = std::chrono::milliseconds(200), .unreadAnswers = 1024});
    // Far more answers than the kernel's socket buffers hold.
    constexpr int Pairs = 100000;
    std::string lines;
    for (int i = 0; i < Pairs; ++i) lines += "unplug\nplug\n";
    auto client = Connect();
    // The client's own buffer stops taking data, so answers back up in the kernel and then at the
    // server.
    client->setReadBufferSize(1024);  // what is not read waits in the kernel
    client->write(lines.data(), static_cast<qint64>(lines.size()));
    EXPECT_TRUE(WaitUntilDropped(*client));
    // Some commands ran, but the server stopped long before all 100000 pairs.
    EXPECT_GT(events_.arrivals, 0);
    EXPECT_LT(events_.arrivals, Pairs);
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    // The local sockets, the signal spy and the Qt event loop used by the tests need an
    // application object.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
