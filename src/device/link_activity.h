#pragma once
// Whether the device link is in the middle of an operation: a send, an apply, the follow-up or
// the arrival of a receiver. The message loop runs inside every send, so requests that would
// send arrive in the middle of one; sends must not nest, so such a request is kept and run
// once the outermost operation has ended.

#include <functional>
#include <utility>

namespace korvane {

class LinkActivity {
public:
    // Marks an operation for its lifetime.
    class Scope {
    public:
        explicit Scope(LinkActivity& activity) : activity_(activity) { ++activity_.depth_; }
        ~Scope() { activity_.Leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LinkActivity& activity_;
    };

    bool busy() const { return depth_ > 0; }
    // Called when the outermost operation ends, to run what was kept; it may start operations
    // of its own, which do not call it again.
    void setIdleHandler(std::function<void()> handler) { idle_ = std::move(handler); }

private:
    void Leave() {
        if (--depth_ > 0 || draining_ || !idle_) return;
        draining_ = true;
        idle_();
        draining_ = false;
    }

    int depth_ = 0;
    bool draining_ = false;
    std::function<void()> idle_;
};

}  // namespace korvane
