/*
 * Tests ParseCommandLine on its own: --dir, --trace and --simulate are taken out wherever they
 * stand, in "--opt value" or "--opt=value" form, and the other arguments come back as words in
 * order. OtherOptions::Refuse turns any other option into an error, while Collect keeps such
 * options as words. Help and version come back as flags on the result, and a refused line has a
 * non-empty error.
 */
#include "cmdline/command_line.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SharedOptionsStandAnywhereInBothForms) {
    struct Case {
        Words args;
        Words words;
        std::optional<std::filesystem::path> dir;
        std::optional<std::filesystem::path> trace;
        std::optional<FaultPlan> simulate;
    };
    // This is the plan "latency=5,stop-after=40" must yield: latency sets latencyMs and stop-after
    // sets answerLimit.
    FaultPlan slow;
    slow.latencyMs = 5;
    slow.answerLimit = 40;
    // An empty "--simulate=" gives the default plan, as a bare --simulate does. After "--" an
    // argument like "-odd.pro" is a word, and "-1" stays a word even under Refuse.
    const Case cases[] = {
        {{"profiles", "--dir", "X"}, {"profiles"}, "X", {}, {}},
        {{"--dir=X", "show", "1"}, {"show", "1"}, "X", {}, {}},
        {{"apply", "2", "--simulate"}, {"apply", "2"}, {}, {}, FaultPlan{}},
        {{"--simulate", "status"}, {"status"}, {}, {}, FaultPlan{}},
        {{"--simulate=latency=5,stop-after=40", "status"}, {"status"}, {}, {}, slow},
        {{"--simulate=", "status"}, {"status"}, {}, {}, FaultPlan{}},
        {{"export", "1", "--trace=t.txt", "--", "-odd.pro"},
         {"export", "1", "-odd.pro"},
         {},
         "t.txt",
         {}},
        {{"show", "-1"}, {"show", "-1"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CommandLine line = ParseCommandLine(c.args, OtherOptions::Refuse);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.words, c.words);
        EXPECT_EQ(line.options.dir, c.dir);
        EXPECT_EQ(line.options.trace, c.trace);
        EXPECT_EQ(line.options.simulate, c.simulate);
    }
}

TEST(CommandLine, HelpVersionAndRefusals) {
    EXPECT_TRUE(ParseCommandLine(Words{"-h"}, OtherOptions::Refuse).help);
    // --help after a verb keeps the verb among the words.
    const CommandLine verbHelp = ParseCommandLine(Words{"show", "--help"}, OtherOptions::Refuse);
    EXPECT_TRUE(verbHelp.help);
    EXPECT_EQ(verbHelp.words, Words{"show"});
    EXPECT_TRUE(ParseCommandLine(Words{"--version"}, OtherOptions::Collect).version);
    EXPECT_TRUE(std::string(VersionText()).starts_with(KORVANE_VERSION));

    // Refused: an empty value in either form, --dir with nothing after it, an unknown option, a
    // non-numeric latency and a repeated --dir.
    const Words refused[] = {
        {"--dir", "", "profiles"},
        {"--dir="},
        {"profiles", "--dir"},
        {"--trace", ""},
        {"--bogus"},
        {"--simulate=latency=fast"},
        {"--dir", "a", "--dir", "b"},
    };
    for (const auto& args : refused) {
        EXPECT_NE(ParseCommandLine(args, OtherOptions::Refuse).error, "") << args.front();
    }
}

// Under Collect, the shared options are still removed, while "-x" and "--other=1" pass through as
// words in their places; no arguments gives no words and no error.
TEST(CommandLine, KorvaneTakesEveryOtherArgumentAsAWord) {
    struct Case {
        Words args;
        Words words;
    };
    const Case cases[] = {
        {{"Hide"}, {"Hide"}},
        {{"--simulate", "Destroy", "--dir", "X"}, {"Destroy"}},
        {{"-x", "Hide"}, {"-x", "Hide"}},
        {{"Hide", "--other=1"}, {"Hide", "--other=1"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args, OtherOptions::Collect);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.words, c.words);
    }
    // This confirms that Collect still parsed --dir's value and did not just drop it.
    EXPECT_EQ(ParseCommandLine(Words{"--simulate", "Destroy", "--dir", "X"}, OtherOptions::Collect)
                  .options.dir,
              "X");
}

}  // namespace
}  // namespace korvane
