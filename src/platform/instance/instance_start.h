#pragma once
// What a starting instance does, from its one-word argument and the state of the instance
// lock. No Qt, no operating system.

#include <chrono>
#include <span>
#include <string>

namespace korvane {

// How long "Destroy" lets the running instance end by itself before it is killed, and the
// pause after a show request before the second instance ends.
inline constexpr std::chrono::milliseconds ExitGracePeriod{2000};
inline constexpr std::chrono::milliseconds ShowRequestPause{200};

enum class StartWord {
    None,     // no argument, an unknown one, or more than one
    Destroy,  // make the running instance exit; never start
    Hide,     // start, but do not show the window when the receiver arrives
};

// The words are the program's arguments with its options taken out; they count only when
// there is exactly one, and case matters.
StartWord ReadStartWord(std::span<const std::string> words);

// "Destroy" only looks at the lock: taking it would create the lock file for nothing.
bool TakesLock(StartWord word);

enum class LockState {
    Free,         // this instance took the lock (or, when only looking, nobody holds it)
    Held,         // another instance holds it
    Unavailable,  // the lock could not be set up (refused folder, file error)
};

enum class StartAction {
    Run,           // start normally, holding the lock
    RunUnguarded,  // start without the single-instance rule: there is no usable lock
    SendShow,      // ask the running instance to show its window, then end
    SendExit,      // ask the running instance to exit, kill it after the grace period, end
    End,           // "Destroy" with no instance to stop
};

struct StartPlan {
    StartAction action = StartAction::Run;
    bool showOnArrival = true;

    bool runs() const { return action == StartAction::Run || action == StartAction::RunUnguarded; }
    bool operator==(const StartPlan&) const = default;
};

StartPlan PlanStart(StartWord word, LockState lock);

}  // namespace korvane
