// A local connection on the event loop against a raw peer socket: writes larger than the
// socket takes, a read buffer that bounds how far reading runs ahead, a peer that closes
// mid-stream or no longer reads, and the ends of writing. The listener's socket file, and a
// listener that cannot accept for want of descriptors.

#include "platform/instance/local_connection.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "platform/instance/local_listener.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int WaitLimitMs = 10000;

// `count` bytes that show their order.
Bytes Pattern(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

// Runs the event loop until `done`; false at the wait limit.
bool RunUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, WaitLimitMs);
}

// A connection and the raw socket at its other end.
struct ConnectedPair {
    ConnectedPair() {
        int ends[2] = {-1, -1};
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
        connection = std::make_unique<LocalConnection>(Descriptor(ends[0]));
        peer = Descriptor(ends[1]);
    }

    void SendFromPeer(const Bytes& bytes) {
        EXPECT_TRUE(SendAll(peer.get(), bytes, std::chrono::milliseconds(WaitLimitMs)));
    }

    // Takes what has reached the peer; false once the connection has ended for it.
    bool ReceiveAtPeer(Bytes& into, std::size_t chunk = 65536) {
        Bytes buffer(chunk);
        for (;;) {
            const auto received = ReceiveSome(peer.get(), buffer);
            if (!received) return false;
            if (*received == 0) return true;
            into.insert(into.end(), buffer.begin(),
                        buffer.begin() + static_cast<std::ptrdiff_t>(*received));
        }
    }

    // Bytes that wait in the kernel for the connection to read them.
    int waitingInKernel() const {
        int count = 0;
        EXPECT_EQ(::ioctl(connection->descriptor(), FIONREAD, &count), 0);
        return count;
    }

    std::unique_ptr<LocalConnection> connection;
    Descriptor peer;
};

TEST(LocalConnectionTest, WritesLargerThanTheSocketTakesArriveWholeAndInOrder) {
    ConnectedPair pair;
    const int small = 4096;
    ASSERT_EQ(
        ::setsockopt(pair.connection->descriptor(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small),
        0);
    QSignalSpy written(pair.connection.get(), &LocalConnection::bytesWritten);
    const Bytes sent = Pattern(128 * 1024);
    pair.connection->Write(sent);
    EXPECT_EQ(pair.connection->bytesToWrite(), sent.size());  // sent from the event loop only
    Bytes received;
    // The peer reads in small pieces, so the socket takes the bytes a part at a time.
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_TRUE(pair.ReceiveAtPeer(received, 1024));
        return received.size() >= sent.size();
    }));
    EXPECT_EQ(received, sent);
    EXPECT_EQ(pair.connection->bytesToWrite(), 0u);
    EXPECT_GT(written.count(), 1);
    EXPECT_TRUE(pair.connection->isOpen());
}

TEST(LocalConnectionTest, ReadingStopsAtTheBufferBoundUntilTheReaderTakesBytes) {
    ConnectedPair pair;
    pair.connection->setReadBufferSize(100);
    const Bytes sent = Pattern(1000);
    pair.SendFromPeer(sent);
    ASSERT_TRUE(RunUntil([&] { return pair.connection->bytesAvailable() == 100; }));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(pair.connection->bytesAvailable(), 100u);
    EXPECT_EQ(pair.waitingInKernel(), 900);
    // Each read makes room, and the rest comes in order across the notifier's wakes.
    Bytes read;
    ASSERT_TRUE(RunUntil([&] {
        const Bytes piece = pair.connection->Read(30);
        read.insert(read.end(), piece.begin(), piece.end());
        EXPECT_LE(pair.connection->bytesAvailable(), 100u);
        return read.size() == sent.size();
    }));
    EXPECT_EQ(read, sent);
}

TEST(LocalConnectionTest, APeerThatClosesMidStreamEndsTheConnectionOnceAfterItsBytes) {
    ConnectedPair pair;
    std::vector<std::string> events;
    QObject::connect(pair.connection.get(), &LocalConnection::readyRead, [&] {
        events.push_back("read " + std::to_string(pair.connection->bytesAvailable()));
    });
    QObject::connect(pair.connection.get(), &LocalConnection::disconnected,
                     [&] { events.push_back("disconnected"); });
    pair.SendFromPeer(Pattern(5));
    pair.peer.Close();
    ASSERT_TRUE(RunUntil([&] { return !pair.connection->isOpen(); }));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"read 5", "disconnected"}));
    // What came before the end stays readable.
    EXPECT_EQ(pair.connection->Read(100), Pattern(5));
    // Nothing is queued on a closed connection.
    pair.connection->Write(Pattern(3));
    EXPECT_EQ(pair.connection->bytesToWrite(), 0u);
}

TEST(LocalConnectionTest, WritingToAPeerThatNoLongerReadsClosesTheConnectionWithoutSigpipe) {
    ConnectedPair pair;
    // A send the peer refuses must not raise SIGPIPE, which would end this program.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    QSignalSpy disconnected(pair.connection.get(), &LocalConnection::disconnected);
    ASSERT_EQ(::shutdown(pair.peer.get(), SHUT_RD), 0);
    pair.connection->Write(Pattern(100));
    EXPECT_TRUE(RunUntil([&] { return disconnected.count() == 1; }));
    EXPECT_FALSE(pair.connection->isOpen());
    EXPECT_EQ(pair.connection->bytesToWrite(), 0u);
    std::signal(SIGPIPE, previous);
}

TEST(LocalConnectionTest, TheEndsOfWritingComeAfterEveryQueuedByte) {
    const Bytes sent = Pattern(256 * 1024);
    const struct {
        const char* name;
        void (LocalConnection::*end)();
        bool staysOpen;
    } cases[] = {
        {"close after writing", &LocalConnection::CloseAfterWriting, false},
        {"shut down writing", &LocalConnection::ShutdownWriting, true},
    };
    for (const auto& c : cases) {
        ConnectedPair pair;
        QSignalSpy disconnected(pair.connection.get(), &LocalConnection::disconnected);
        pair.connection->Write(sent);
        (pair.connection.get()->*c.end)();
        Bytes received;
        ASSERT_TRUE(RunUntil([&] { return !pair.ReceiveAtPeer(received); })) << c.name;
        EXPECT_EQ(received, sent) << c.name;
        EXPECT_EQ(pair.connection->isOpen(), c.staysOpen) << c.name;
        EXPECT_EQ(disconnected.count(), c.staysOpen ? 0 : 1) << c.name;
        if (!c.staysOpen) continue;
        // Only the sending ended: what the peer sends is still read.
        pair.SendFromPeer(Pattern(10));
        EXPECT_TRUE(RunUntil([&] { return pair.connection->bytesAvailable() == 10; })) << c.name;
    }
}

TEST(LocalListenerTest, ItsSocketFileIsForThisUserAndGoesWithItUnlessReplaced) {
    test::TempDir dir;
    const std::string address = (dir.path() / "socket").string();
    const auto mode = [&] { return std::filesystem::status(address).permissions(); };
    {
        LocalListener listener;
        ASSERT_TRUE(listener.Listen(address)) << listener.errorString();
        EXPECT_EQ(mode(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // A file at the name is kept, and the listen fails.
        LocalListener second;
        EXPECT_FALSE(second.Listen(address));
        EXPECT_FALSE(second.errorString().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(address));
    // A listener whose name another has taken since leaves that one's file.
    auto replaced = std::make_unique<LocalListener>();
    ASSERT_TRUE(replaced->Listen(address));
    std::filesystem::remove(address);
    LocalListener successor;
    ASSERT_TRUE(successor.Listen(address));
    replaced.reset();
    EXPECT_TRUE(ConnectLocal(address, std::chrono::milliseconds(WaitLimitMs)).valid());
}

TEST(LocalListenerTest, AListenerOutOfDescriptorsPausesInsteadOfWakingForNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // The undefined-behaviour sanitizer checks a call through a type it has not seen with a
    // pipe, which the used-up descriptors refuse: it would report every such call as invalid.
    GTEST_SKIP() << "needs descriptors used up, which the sanitizers' own checks cannot bear";
#endif
    test::TempDir dir;
    const std::string address = (dir.path() / "socket").string();
    LocalListener listener;
    ASSERT_TRUE(listener.Listen(address));
    QSignalSpy woken(&listener, &LocalListener::newConnection);
    std::vector<LocalConnection*> accepted;
    QObject::connect(&listener, &LocalListener::newConnection, [&] {
        while (LocalConnection* connection = listener.NextPendingConnection()) {
            accepted.push_back(connection);
        }
    });
    const Descriptor client = ConnectLocal(address, std::chrono::milliseconds(WaitLimitMs));
    ASSERT_TRUE(client.valid());
    // No descriptor above the lowest free one may be opened now.
    const Descriptor probe(::dup(0));
    rlimit limits{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limits), 0);
    rlimit lowered = limits;
    lowered.rlim_cur = static_cast<rlim_t>(probe.get());
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    constexpr int Passes = 20;
    for (int i = 0; i < Passes; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limits), 0);
    EXPECT_TRUE(accepted.empty());
    EXPECT_GE(woken.count(), 1);
    EXPECT_LT(woken.count(), Passes);
    // Once descriptors are free again, the waiting connection is taken.
    EXPECT_TRUE(RunUntil([&] { return accepted.size() == 1; }));
}

}  // namespace
}  // namespace korvane
