/*
 * After a resume, a settle timer runs the apply once. Going to sleep, or any apply in between,
 * disarms it first.
 */
#include "desktop/resume_reapply.h"

namespace korvane {

ResumeReapply::ResumeReapply(EventLoop& loop, std::function<void()> apply)
    : apply_(std::move(apply)), settle_(loop.CreateTimer()) {
    settle_->setInterval(ResumeSettleMs);
    settle_->setHandler([this] {
        settle_->setEnabled(false);
        apply_();
    });
}

void ResumeReapply::OnPrepareForSleep(bool sleeping) {
    if (sleeping) {
        settle_->setEnabled(false);
    } else {
        settle_->restart(ResumeSettleMs);
    }
}

}  // namespace korvane
