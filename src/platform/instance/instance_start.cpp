#include "platform/instance/instance_start.h"

namespace korvane {

StartWord ReadStartWord(std::span<const std::string> words) {
    if (words.size() != 1) return StartWord::None;
    if (words.front() == "Destroy") return StartWord::Destroy;
    if (words.front() == "Hide") return StartWord::Hide;
    return StartWord::None;
}

bool TakesLock(StartWord word) {
    return word != StartWord::Destroy;
}

StartPlan PlanStart(StartWord word, LockState lock) {
    const bool showOnArrival = word != StartWord::Hide;
    switch (lock) {
        case LockState::Free:
            if (word == StartWord::Destroy) return {StartAction::End, false};
            return {StartAction::Run, showOnArrival};
        case LockState::Held:
            // "Hide" too asks the running instance to show itself.
            if (word == StartWord::Destroy) return {StartAction::SendExit, false};
            return {StartAction::SendShow, false};
        case LockState::Unavailable:
            // Without a lock there is no other instance to reach; refusing to start would let
            // anyone who can spoil the lock folder keep the program from running.
            if (word == StartWord::Destroy) return {StartAction::End, false};
            return {StartAction::RunUnguarded, showOnArrival};
    }
    return {StartAction::End, false};
}

}  // namespace korvane
