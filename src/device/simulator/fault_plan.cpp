/*
 * Turns a string of fault words into a FaultPlan and applies the plan to a simulated receiver.
 * ParseFaultPlan cuts the words, ApplyWord checks each one and fills one field, and the whole plan
 * is refused at the first bad word. FaultInjector passes the immediate faults to the receiver in
 * its constructor and schedules unplug, replug and reports on one-shot timers it owns; finished
 * tells its owner when none of those is left.
 */
#include "device/simulator/fault_plan.h"

#include <algorithm>
#include <charconv>

#include "configuration/printable_text.h"
#include "device/simulator/simulated_receiver.h"

namespace korvane {

namespace {

// Bounds that keep every value meaningful: ten minutes, a million commands, one report.
constexpr int MaxMs = 600000;
constexpr int MaxCount = 1000000;
constexpr std::size_t MaxReportBytes = 64;

// from_chars takes no sign or blanks and must consume the whole text: "" and "12ms" fail, "-5"
// parses but fails the range, and an int overflow fails with result_out_of_range.
std::optional<int> ParseNumber(std::string_view text, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text) {
    // An odd length or more than MaxReportBytes bytes is refused before parsing; "7602" yields the
    // two bytes 0x76 and 0x02.
    if (text.empty() || text.size() % 2 != 0 || text.size() / 2 > MaxReportBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        std::uint8_t byte = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        if (error != std::errc{} || end != text.data() + i + 2) return std::nullopt;
        bytes.push_back(byte);
    }
    return bytes;
}

// Applies one word to the plan; false when it is not a fault word or its value is wrong.
bool ApplyWord(FaultPlan& plan, std::string_view word) {
    const auto equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    // A word without '=' keeps its whole text as the name; hasValue tells "latency" from
    // "latency=", and numeric words refuse both since an empty value does not parse.
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : word.substr(equals + 1);
    const bool hasValue = equals != std::string_view::npos;
    const auto number = [&](std::optional<int>& field, int max) {
        field = hasValue ? ParseNumber(value, max) : std::nullopt;
        return field.has_value();
    };
    if (name == "latency") return number(plan.latencyMs, MaxMs);
    if (name == "stop-after") return number(plan.answerLimit, MaxCount);
    if (name == "unplug-after") return number(plan.unplugAfterMs, MaxMs);
    if (name == "replug-after") return number(plan.replugAfterMs, MaxMs);
    if (name == "short-write") {
        std::optional<int> bytes;
        if (!number(bytes, static_cast<int>(ReceiverOutputLength))) return false;
        plan.shortWrite = static_cast<std::size_t>(*bytes);
        return true;
    }
    // These two are flags, so "fail-writes=1" is refused.
    if (name == "no-follow-up" || name == "fail-writes") {
        if (hasValue) return false;
        (name == "no-follow-up" ? plan.noFollowUpTrigger : plan.failWrites) = true;
        return true;
    }
    if (name == "report" && hasValue) {
        const auto at = value.find('@');
        auto data = ParseHex(value.substr(0, at));
        // Without '@' the report goes at 0 ms; "report=7602000000@500" gives five bytes sent at
        // 500 ms, while "report=76@" fails on its empty delay.
        std::optional<int> after = 0;
        if (at != std::string_view::npos) after = ParseNumber(value.substr(at + 1), MaxMs);
        if (!data || !after) return false;
        plan.reports.push_back({std::move(*data), *after});
        return true;
    }
    return false;
}

}  // namespace

FaultPlanParse ParseFaultPlan(std::string_view words) {
    FaultPlan plan;
    // Runs of separators are skipped, so "latency=5,, stop-after=2" is two words, and a text of
    // only separators gives the default plan.
    const auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
    std::size_t at = 0;
    while (at < words.size()) {
        if (separator(words[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < words.size() && !separator(words[end])) ++end;
        const std::string_view word = words.substr(at, end - at);
        if (!ApplyWord(plan, word)) {
            return {std::nullopt,
                    QuoteForMessage(word) + " is not a fault of the simulated receiver"};
        }
        at = end;
    }
    // The replug delay is counted from the unplug, so alone it has no meaning.
    if (plan.replugAfterMs && !plan.unplugAfterMs) {
        return {std::nullopt, "replug-after needs unplug-after"};
    }
    return {std::move(plan), {}};
}

std::string_view FaultWordsHelp() {
    return "  latency=MS          every answer comes MS ms after its command (1 unless set);\n"
           "                      answers later than 3000 ms count as missing\n"
           "  stop-after=N        answer N commands, then keep quiet\n"
           "  no-follow-up        send no 'b' report after a mode command\n"
           "  fail-writes         every write to the receiver fails\n"
           "  short-write=N       every write takes only N bytes\n"
           "  unplug-after=MS     pull the receiver out MS ms after start\n"
           "  replug-after=MS     plug it in again MS ms after it was pulled out\n"
           "  report=HEX[@MS]     send the report bytes HEX (e.g. 7602000000, report ID 5)\n"
           "                      MS ms after start\n";
}

FaultInjector::FaultInjector(const FaultPlan& plan, SimulatedController& controller,
                             SimulatedReceiver& receiver, EventLoop& loop)
    : loop_(loop) {
    if (plan.latencyMs) receiver.setLatency(*plan.latencyMs);
    if (plan.answerLimit) receiver.setAnswerLimit(*plan.answerLimit);
    if (plan.noFollowUpTrigger) receiver.setSendsFollowUpTrigger(false);
    if (plan.failWrites) receiver.setFailWrites(true);
    if (plan.shortWrite) receiver.setShortWrite(*plan.shortWrite);
    if (plan.unplugAfterMs) {
        // The replug timer is created inside the unplug action, so its delay runs from the unplug;
        // unplug-after=100 with replug-after=50 brings the receiver back 150 ms after start.
        const std::optional<int> replug = plan.replugAfterMs;
        After(*plan.unplugAfterMs, [this, &controller, &receiver, replug] {
            controller.Unplug(receiver);
            if (replug) After(*replug, [&controller, &receiver] { controller.Plug(receiver); });
        });
    }
    for (const auto& report : plan.reports) {
        // The data is copied into the action, so it does not depend on the plan outliving the
        // injector.
        After(report.afterMs,
              [&receiver, data = report.data] { receiver.SendReport(ReceiverReportId, data, 0); });
    }
}

// A plan with no timed faults is finished right after construction.
bool FaultInjector::finished() const {
    return running_ == 0 &&
           std::ranges::none_of(timers_, [](const auto& timer) { return timer->enabled(); });
}

void FaultInjector::After(int delayMs, std::function<void()> action) {
    // Timers are held through unique_ptr, so the Timer& captured by the handler stays valid when
    // later After calls, including ones made from inside an action, grow the vector.
    Timer& timer = *timers_.emplace_back(loop_.CreateTimer());
    timer.setHandler([this, &timer, action = std::move(action)] {
        // Disabling first makes the timer one-shot; running_ covers the time the action runs,
        // during which it may schedule another timer or run the event loop.
        timer.setEnabled(false);
        ++running_;
        action();
        --running_;
    });
    timer.restart(delayMs);
}

}  // namespace korvane
