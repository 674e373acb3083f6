#pragma once
// A starting instance's side of the instance socket: it hands the show or exit request over
// to the running instance, but only to one that runs as the same user. korvanectl's side too:
// it sends a command request there and waits for the reply.

#include <QString>
#include <chrono>
#include <string>

#include "platform/instance/instance_command.h"

namespace korvane {

enum class HandOver {
    NotReached,    // nothing answers at the socket (the instance is still starting, or hangs)
    OtherUser,     // the listener runs as another user: nothing was sent, nothing killed
    Sent,          // the request was sent (for an exit: its end could not be watched)
    Exited,        // the exit request was sent and the instance ended by itself
    Killed,        // it did not end within the grace period and was killed
    StillRunning,  // it did not end, and killing it failed
};

HandOver SendShowRequest(const QString& socketPath, const std::string& activationToken);

// Sends the exit request, waits up to ExitGracePeriod for the listening process to end, then
// kills that very process: the one that made the socket listen, held through a pidfd taken
// while the connection showed it alive, never a process looked up by name or by a pid alone.
HandOver SendExitRequest(const QString& socketPath);

enum class CommandHandOver {
    NotRunning,  // no instance of this user listens: the sender works alone
    Answered,
    NoAnswer,  // the request went out but no reply came back: it may have run or not
};

struct CommandExchange {
    CommandHandOver result = CommandHandOver::NotRunning;
    CommandReply reply;  // Answered only
};

// How long a command may take in the running instance (an apply waits for the receiver).
inline constexpr std::chrono::milliseconds CommandReplyLimit{30000};

CommandExchange SendCommandRequest(const QString& socketPath, const CommandRequest& request);
// The same to the instance socket of this user, when its folder exists (nothing is created).
CommandExchange AskRunningInstance(const CommandRequest& request);

}  // namespace korvane
