#pragma once
// What an apply of the edited profile, or its report-rate follow-up, came to.

namespace korvane {

enum class ApplyResult {
    Acknowledged,     // the receiver echoed every command
    NotAcknowledged,  // a command went without echo, or no receiver was open: the rest was not sent
    Refused,          // another send was waiting for its echo: nothing was sent
    Deferred,         // another send was waiting: the apply runs as soon as that has ended
};

// Which send a result belongs to.
// A switch sends a profile for a while without saving it (the active application's).
enum class SendKind { Apply, FollowUp, Switch };

}  // namespace korvane
