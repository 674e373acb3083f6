// korvanectl's command line: the shared options anywhere, help, version, and the simulated
// receiver's faults.

#include <gtest/gtest.h>

#include <algorithm>

#include "korvanectl_runner.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::CtlResult;
using test::RunKorvanectl;
using test::TempDir;

bool Says(const CtlResult& result, const std::string& text) {
    return result.output.find(text) != std::string::npos;
}

// The tests call the runner directly so --dir can appear before or after the verb, in both "--dir
// X" and "--dir=X" forms. The cases also cover help, version and refusals, each with its expected
// status and text.
TEST(KorvanectlCommandLine, SharedOptionsStandAnywhere) {
    TempDir dir;
    const std::string folder = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // A bare --simulate needs no fault list. An empty --dir in either form must be refused, an
    // unknown option is named in the error, and a surplus word prints the verb's usage.
    const Case cases[] = {
        {{"profiles", "--dir", folder}, 0, "Profile1  Default1"},
        {{"--dir=" + folder, "show", "2"}, 0, "Name:        Default2"},
        {{"--dir", folder, "apply", "2", "--simulate"}, 0, "Applied Profile2"},
        {{"status", "--dir", folder, "--simulate"}, 0, "Receiver: found"},
        {{"--simulate", "--dir", folder, "status"}, 0, "Receiver: found"},
        {{"-h"}, 0, "--simulate=FAULTS"},
        {{"show", "-h"}, 0, "korvanectl [OPTIONS] show N"},
        {{"--version"}, 0, "korvanectl " KORVANE_VERSION},
        {{"--dir", "", "profiles"}, 1, "--dir: an empty name is refused"},
        {{"--dir=", "profiles"}, 1, "--dir: an empty name is refused"},
        {{"profiles", "--bogus"}, 1, "--bogus"},
        {{"--dir", folder, "profiles", "extra"}, 1, "usage: korvanectl profiles"},
    };
    for (const auto& c : cases) {
        const auto result = RunKorvanectl(c.args);
        EXPECT_EQ(result.status, c.status) << c.args.front() << ": " << result.output;
        EXPECT_TRUE(Says(result, c.says)) << c.args.front() << ": " << result.output;
    }
    // "--dir ''" must not have meant the current folder.
    EXPECT_FALSE(std::filesystem::exists("config.ini"));
}

TEST(KorvanectlCommandLine, SimulatedReceiverFaultsFromOutside) {
    TempDir dir;
    const auto trace = dir / "trace.txt";
    // Every run writes its exchanges with the simulated receiver to the trace file in the test's
    // folder.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", dir.path().string(), "--trace", trace.string()});
        return RunKorvanectl(args);
    };
    // Counts the trace lines whose first character is the given direction mark; at moves to just
    // past each newline.
    const auto lines = [&](char direction) {
        const std::string text = test::ReadText(trace);
        int count = 0;
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
            count += text[at] == direction;
        }
        return count;
    };

    // With stop-after=3 the trace shows 4 lines sent and 3 received: three requests are answered,
    // and the fourth goes unanswered.
    const auto stopped = run({"--simulate=stop-after=3", "apply"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_TRUE(Says(stopped, "the receiver stopped answering")) << stopped.output;
    EXPECT_EQ(lines('>'), 4);
    EXPECT_EQ(lines('<'), 3);

    // With fail-writes, apply fails and no answer line is recorded.
    const auto unwritable = run({"--simulate=fail-writes", "apply"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(lines('<'), 0);

    // Faults are comma-separated, and --simulate may follow the verb.
    const auto level = run({"status", "--simulate=latency=5,report=7603000000"});
    EXPECT_EQ(level.status, 0);
    EXPECT_TRUE(Says(level, "DPI level: 4 (3200 DPI)")) << level.output;

    // One unknown fault name makes the whole list refused with status 1, even next to a valid one.
    const auto refused = run({"--simulate=latency=5,bogus", "status"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Says(refused, "'bogus' is not a fault of the simulated receiver"))
        << refused.output;
}

}  // namespace
}  // namespace korvane
