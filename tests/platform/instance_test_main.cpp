// The single-instance tests, and the child modes in which this program plays another
// instance for them:
//   run-instance quit|ignore|answer|hold  take the lock, listen, and exit on the exit request
//                                 (quit) or go on regardless (ignore); answer: also reply to
//                                 every command request with "VERB PROFILE FOLDER"; hold:
//                                 print "command" for each and never reply
//   listen-as-nobody PATH         as the other user, listen at PATH
//   send-show-as-nobody PATH      as the other user, send a genuine show request to PATH and
//                                 exit 0 once the listener drops the connection
// Each prints one line when it is ready; failures exit with a code of their own.

#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "instance_fixture.h"
#include "platform/instance/instance_request.h"
#include "platform/instance/instance_server.h"
#include "platform/instance/single_instance.h"

namespace korvane::test {
namespace {

enum ChildExit { Ready = 0, BadMode = 2, NotFirst = 3, NoListen = 4, NoUser = 5, NoDrop = 6 };

void SayReady(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

bool BecomeOtherUser() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(OtherUid, OtherUid, OtherUid) == 0 &&
           ::setresuid(OtherUid, OtherUid, OtherUid) == 0;
}

std::string Describe(const CommandRequest& request) {
    return std::to_string(static_cast<int>(request.verb)) + " " +
           (request.profile ? std::to_string(*request.profile) : "-") + " " +
           request.settingsFolder;
}

int RunInstance(int argc, char** argv, const std::string& behaviour) {
    const bool quitOnExit = behaviour == "quit";
    QCoreApplication app(argc, argv);
    SingleInstance instance;
    const std::vector<std::string> noWords;
    if (instance.Start(noWords).action != StartAction::Run) return NotFirst;
    if (quitOnExit) {
        QObject::connect(&instance, &SingleInstance::exitRequested, &app, &QCoreApplication::quit);
    }
    if (behaviour == "answer") {
        QObject::connect(&instance, &SingleInstance::commandRequested, &app,
                         [](const CommandRequest& request, const CommandReplier& reply) {
                             reply({ReplyOutcome::Done, Describe(request), "none"});
                         });
    }
    std::vector<CommandReplier> held;
    if (behaviour == "hold") {
        QObject::connect(&instance, &SingleInstance::commandRequested, &app,
                         [&held](const CommandRequest&, const CommandReplier& reply) {
                             held.push_back(reply);
                             SayReady("command");
                         });
    }
    if (!instance.Listen()) return NoListen;
    SayReady("listening");
    return app.exec();
}

int ListenAsOtherUser(int argc, char** argv, const char* socketPath) {
    if (!BecomeOtherUser()) return NoUser;
    QCoreApplication app(argc, argv);
    InstanceServer server;
    if (!server.Listen(QString::fromLocal8Bit(socketPath))) return NoListen;
    SayReady("listening");
    return app.exec();
}

int SendShowAsOtherUser(const char* socketPath) {
    if (!BecomeOtherUser()) return NoUser;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath, sizeof address.sun_path - 1);
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return NoListen;
    }
    const auto frame = EncodeRequest(MakeShowRequest("from-another-user"));
    if (::send(descriptor, frame.data(), frame.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(frame.size())) {
        return NoListen;
    }
    SayReady("sent");
    pollfd entry{descriptor, POLLIN, 0};
    char byte = 0;
    const bool dropped = ::poll(&entry, 1, 10000) == 1 && ::recv(descriptor, &byte, 1, 0) <= 0;
    ::close(descriptor);
    return dropped ? Ready : NoDrop;
}

int RunChild(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[2] : "";
    if (mode == "run-instance" && argc > 3) {
        return RunInstance(argc, argv, argv[3]);
    }
    if (mode == "listen-as-nobody" && argc > 3) return ListenAsOtherUser(argc, argv, argv[3]);
    if (mode == "send-show-as-nobody" && argc > 3) return SendShowAsOtherUser(argv[3]);
    return BadMode;
}

}  // namespace
}  // namespace korvane::test

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], korvane::test::ChildModeArgument) == 0) {
        return korvane::test::RunChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
