#pragma once
// The show and exit requests from outside (another instance, the tray, signals, the end of the
// desktop session). While the program is busy (an apply waits for the receiver, a modal dialog
// runs) they wait, so that no skin is destroyed inside its own click; the program wakes the
// queue whenever it may have stopped being busy. An exit outranks a show and is carried out
// once; later requests are dropped. No Qt.

#include <functional>
#include <memory>

#include "loop/event_loop.h"

namespace korvane {

class RequestQueue {
public:
    struct Actions {
        std::function<bool()> busy;
        std::function<void()> show;
        std::function<void()> exit;
    };

    RequestQueue(EventLoop& loop, Actions actions);

    // Carried out at once unless the program is busy.
    void RequestShow();
    void RequestExit();
    // The program may have stopped being busy (an apply ended, a window closed): waiting
    // requests are looked at again once the event being handled is over, so that they never
    // run inside the code that ended the apply or closed the dialog.
    void Wake();
    bool waiting() const { return showPending_ || exitPending_; }

private:
    void Run();

    Actions actions_;
    std::unique_ptr<Timer> wake_;
    bool showPending_ = false;
    bool exitPending_ = false;
    bool exited_ = false;
};

}  // namespace korvane
