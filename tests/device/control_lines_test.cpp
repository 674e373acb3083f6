// The control channel's bytes cut into lines, whatever pieces they come in; an overlong line
// is refused whole, and nothing of it becomes a command.
#include "device/simulator/control_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

// Feeds the stream to one reader in pieces of `piece` bytes, and after each piece drains every
// complete line. A trailing incomplete line is never returned. The same result is expected for
// every piece size.
std::vector<ControlLine> Read(std::string_view stream, std::size_t piece) {
    ControlLineReader reader;
    std::vector<ControlLine> lines;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        reader.Append(stream.substr(at, piece));
        while (auto line = reader.Next()) lines.push_back(std::move(*line));
    }
    return lines;
}

TEST(ControlLineReader, CutsLinesAndRefusesOverlongOnesWhole) {
    const std::string longest(MaxControlLineLength, 'a');
    // A refused line: empty text with its second field set, so no part of the overlong text comes
    // through.
    const ControlLine tooLong{{}, true};
    struct Case {
        const char* name;
        std::string stream;
        std::vector<ControlLine> lines;
    };
    // "plug\r\n\r\n" yields "plug" and then "", so a carriage return before the line end is
    // dropped and an empty line is still a line. In "a command after the limit", the text "
    // unplug" that follows the limit is thrown away with the overlong line rather than read as a
    // command.
    const Case cases[] = {
        {"lines", "plug\nunplug\n", {{"plug"}, {"unplug"}}},
        {"carriage returns", "plug\r\n\r\n", {{"plug"}, {""}}},
        {"no line end yet", "plug\nunpl", {{"plug"}}},
        {"the longest line", longest + "\n", {{longest}}},
        {"the longest line with a carriage return", longest + "\r\n", {{longest}}},
        {"one byte more", longest + "a\nplug\n", {tooLong, {"plug"}}},
        {"a command after the limit", longest + " unplug\ndpi 3\n", {tooLong, {"dpi 3"}}},
        {"a carriage return after the limit", longest + "a\r\n", {tooLong}},
        {"a megabyte", std::string(1 << 20, 'x') + "\nplug\n", {tooLong, {"plug"}}},
        {"a megabyte without a line end", std::string(1 << 20, 'x'), {}},
    };
    for (const Case& c : cases) {
        // Piece sizes of 1, 7 and the whole stream let each line end and each limit crossing fall
        // at different places within a piece.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, c.stream.size()}) {
            EXPECT_EQ(Read(c.stream, piece), c.lines) << c.name << ", pieces of " << piece;
        }
    }
}

}  // namespace
}  // namespace korvane
