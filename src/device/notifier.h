#pragma once
// Change notifications without Qt: a Notifier calls its listeners in the order they subscribed;
// a listener stays subscribed while the Subscription it got lives. Either side may go first:
// a Subscription that outlives its Notifier does nothing, and a listener that unsubscribes
// (or unsubscribes another) during a notification is not called any more.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvane {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~Subscription() { Cancel(); }
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Cancel() {
        if (cancel_) std::exchange(cancel_, {})();
    }

private:
    std::function<void()> cancel_;
};

template <typename... Args>
class Notifier {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        entries_->push_back(entry);
        std::weak_ptr<Entries> entries = entries_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([entries, weakEntry] {
            const auto target = weakEntry.lock();
            if (!target) return;
            target->active = false;
            if (const auto list = entries.lock()) std::erase(*list, target);
        });
    }

    void Notify(const Args&... args) const {
        // A copy: listeners may subscribe or unsubscribe while being called.
        const Entries current = *entries_;
        for (const auto& entry : current) {
            if (entry->active) entry->listener(args...);
        }
    }

private:
    struct Entry {
        Listener listener;
        bool active;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

// A value with a change notification; setting the value it already has tells nobody.
template <typename Value>
class Observable {
public:
    explicit Observable(Value initial = {}) : value_(std::move(initial)) {}

    const Value& get() const { return value_; }
    void Set(Value value) {
        if (value == value_) return;
        value_ = std::move(value);
        changed_.Notify(value_);
    }
    [[nodiscard]] Subscription Subscribe(std::function<void(const Value&)> listener) {
        return changed_.Subscribe(std::move(listener));
    }

private:
    Value value_;
    Notifier<const Value&> changed_;
};

}  // namespace korvane
