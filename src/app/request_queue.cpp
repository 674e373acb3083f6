#include "app/request_queue.h"

#include <utility>

namespace korvane {

RequestQueue::RequestQueue(EventLoop& loop, Actions actions)
    : actions_(std::move(actions)), wake_(loop.CreateTimer()) {
    wake_->setHandler([this] {
        wake_->setEnabled(false);
        Run();
    });
}

void RequestQueue::RequestShow() {
    if (exited_) return;
    showPending_ = true;
    Run();
}

void RequestQueue::RequestExit() {
    if (exited_) return;
    exitPending_ = true;
    Run();
}

void RequestQueue::Wake() {
    // Also when nothing waits yet: a dialog closed for an exit hides before the exit is asked.
    if (!wake_->enabled()) wake_->restart(0);
}

void RequestQueue::Run() {
    if (!waiting() || actions_.busy()) return;
    if (exitPending_) {
        exited_ = true;
        exitPending_ = showPending_ = false;
        actions_.exit();
        return;
    }
    showPending_ = false;
    actions_.show();
}

}  // namespace korvane
