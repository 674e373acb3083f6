/*
 * Executes one control line against a single simulated receiver and answers "ok" or a text
 * starting with "error:". A line holding no '=' whose first word is a control verb is handled
 * directly; any other line goes through ParseFaultPlan, and its plan is applied by a FaultInjector
 * kept in faults_ while it still has work.
 */
#include "device/simulator/simulator_control.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <vector>

#include "device/device_command.h"
#include "device/simulator/simulated_receiver.h"

namespace korvane {

namespace {

// The first words of the control lines; other lines are fault words.
constexpr std::string_view ControlVerbs[] = {"plug",           "unplug", "dpi",    "battery",
                                             "stop-answering", "answer", "latency"};
// Faults whose timers have not all fired yet, at most.
constexpr std::size_t MaxWaitingFaults = 64;

// Splits on blanks, tabs and line ends only; commas stay inside a word, unlike in ParseFaultPlan.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const auto start = line.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const auto end = line.find_first_of(" \t\r\n");
        words.push_back(line.substr(0, end));
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    return words;
}

// The range is inclusive and the whole text must be the number, so "5ms" and "" fail.
std::optional<int> Number(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

}  // namespace

std::string SimulatorControl::Execute(const ControlLine& line) {
    if (line.tooLong) {
        return "error: line longer than " + std::to_string(MaxControlLineLength) + " bytes";
    }
    return Execute(line.text);
}

std::string SimulatorControl::Execute(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return "error: empty command";
    const auto unknown = [&] {
        return "error: unknown command '" + std::string(line.substr(0, 40)) + "'";
    };
    // Any other line is fault words as --simulate= takes them: "latency=5,fail-writes".
    const bool hasValue = line.find('=') != std::string_view::npos;
    // A line such as ",," is one word that is no verb, yet its plan is the default one, so it gets
    // the unknown-command answer; without '=', a misspelled verb also reads as unknown rather than
    // as a bad fault word.
    if (hasValue || std::ranges::find(ControlVerbs, words[0]) == std::end(ControlVerbs)) {
        const FaultPlanParse parsed = ParseFaultPlan(line);
        if (parsed.plan && *parsed.plan != FaultPlan{}) return AddFaults(*parsed.plan);
        return hasValue ? "error: " + parsed.error : unknown();
    }
    const std::string_view verb = words[0];
    const std::optional<std::string_view> argument =
        words.size() > 1 ? std::optional(words[1]) : std::nullopt;
    // Only lines that reached the verb path meet this, so "dpi 3 4" is refused here while "dpi=3
    // 4" fails in the fault parser.
    if (words.size() > 2) return "error: too many words";

    auto numberOr = [&](int minimum, int maximum) -> std::optional<int> {
        return argument ? Number(*argument, minimum, maximum) : std::nullopt;
    };
    if (verb == "plug" && !argument) {
        if (receiver_.isPluggedIn()) return "error: already plugged in";
        controller_.Plug(receiver_);
    } else if (verb == "unplug" && !argument) {
        if (!receiver_.isPluggedIn()) return "error: not plugged in";
        controller_.Unplug(receiver_);
    } else if (verb == "dpi" || verb == "battery") {
        // Without a value the receiver acts as by itself: its DPI button, its next reading.
        const bool dpi = verb == "dpi";
        if (!argument) {
            dpi ? receiver_.PressDpiButton() : receiver_.SendBatteryReading();
        } else if (const auto value = numberOr(0, 255)) {
            receiver_.SendReport(
                ReceiverReportId,
                {dpi ? ReportDpiLevel : ReportBattery, static_cast<std::uint8_t>(*value), 0, 0, 0},
                0);
        } else {
            return dpi ? "error: dpi takes a level from 0 to 255"
                       : "error: battery takes a raw reading from 0 to 255";
        }
    } else if (verb == "stop-answering" && !argument) {
        // A limit of 0 keeps logging commands without executing or answering them until answer
        // lifts the limit.
        receiver_.setAnswerLimit(0);
    } else if (verb == "answer" && !argument) {
        receiver_.setAnswerLimit(std::nullopt);
    } else if (verb == "latency") {
        const auto ms = numberOr(0, 60000);
        if (!ms) return "error: latency takes milliseconds from 0 to 60000";
        receiver_.setLatency(*ms);
    } else {
        return unknown();
    }
    return "ok";
}

std::string SimulatorControl::AddFaults(const FaultPlan& plan) {
    // Only the faults with something still to do are kept, so their number stays bounded.
    std::erase_if(faults_, [](const auto& injector) { return injector->finished(); });
    if (faults_.size() >= MaxWaitingFaults) return "error: too many faults waiting";
    auto injector = std::make_unique<FaultInjector>(plan, controller_, receiver_, loop_);
    // The constructor has already applied the immediate faults, so an injector with nothing
    // scheduled is not kept.
    if (!injector->finished()) faults_.push_back(std::move(injector));
    return "ok";
}

}  // namespace korvane
