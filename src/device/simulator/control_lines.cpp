/*
 * Splits bytes arriving in pieces of any size into lines, carrying the unfinished line in partial_
 * across Append calls and queuing finished lines for Next in arrival order.
 */
#include "device/simulator/control_lines.h"

namespace korvane {

namespace {

// What a line may hold before its "\n": the longest line and a "\r".
constexpr std::size_t MaxHeld = MaxControlLineLength + 1;

}  // namespace

void ControlLineReader::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // A line of exactly MaxControlLineLength bytes plus "\r\n" reaches MaxHeld and is still
        // kept; one byte more sets overlong_, and the rest of that line is dropped up to its "\n".
        if (!overlong_ && partial_.size() + piece.size() > MaxHeld) {
            overlong_ = true;
            partial_.clear();
        }
        if (!overlong_) partial_.append(piece);
        if (end == std::string_view::npos) return;
        bytes.remove_prefix(end + 1);
        if (partial_.ends_with('\r')) partial_.pop_back();
        // MaxHeld bytes with no trailing "\r" are one byte too many, so that line is refused here.
        if (overlong_ || partial_.size() > MaxControlLineLength) {
            lines_.push_back({{}, true});
        } else {
            lines_.push_back({std::move(partial_), false});
        }
        partial_.clear();
        overlong_ = false;
    }
}

std::optional<ControlLine> ControlLineReader::Next() {
    if (lines_.empty()) return std::nullopt;
    ControlLine line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

}  // namespace korvane
