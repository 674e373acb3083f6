#pragma once
// The bytes of the simulated receiver's control channel cut into command lines. A line
// longer than MaxControlLineLength is refused whole: none of its bytes become a command.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::size_t MaxControlLineLength = 256;  // bytes before the line end

struct ControlLine {
    std::string text;      // without its line end ("\n" or "\r\n")
    bool tooLong = false;  // refused whole; text is empty

    bool operator==(const ControlLine&) const = default;
};

class ControlLineReader {
public:
    // Takes the next bytes of the stream, in pieces of any size.
    void Append(std::string_view bytes);
    // The next complete line, or nothing until more bytes come.
    std::optional<ControlLine> Next();

private:
    std::string partial_;    // the line being received, at most MaxControlLineLength bytes
    bool overlong_ = false;  // the line being received is too long; its bytes are dropped
    std::deque<ControlLine> lines_;
};

}  // namespace korvane
