// What korvanectl prints: errors say what happened, and text from files never reaches the
// terminal as control characters.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "configuration/checksum.h"
#include "configuration/macro_table.h"
#include "configuration/profile_files.h"
#include "korvanectl_runner.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::CtlResult;
using test::ReadText;
using test::TempDir;
using test::WriteBytes;
using test::WriteText;

// Fixture: each test gets its own temporary folder, and SetUp runs "profiles" first so the folder
// already holds the profile and settings files that the tests overwrite or compare against.
class KorvanectlMessages : public ::testing::Test {
protected:
    TempDir dir;
    // An ASSERT in SetUp stops the test before its body runs, so a broken first run is not
    // reported as a failure of the message under test.
    void SetUp() override { ASSERT_EQ(Ctl({"profiles"}).status, 0); }
    CtlResult Ctl(std::vector<std::string> args) {
        // --dir is put in front of the verb so every run works on the test's folder, never the
        // current directory.
        args.insert(args.begin(), {"--dir", dir.path().string()});
        return test::RunKorvanectl(args);
    }
    // A macro file with one macro.
    void WriteMacro(std::u16string_view name, std::uint8_t eventCount) {
        // The value-initialised table leaves every unused slot and field zero, and a count of 1
        // marks only slot 0 as in use.
        MacroTable table{};
        table.count.set(1);
        table.slots[0].name.set(name);
        table.slots[0].action.eventCount = eventCount;
        // MacroChecksum reads the table, so the checksum is stored only after every other field
        // has been set.
        table.checksum.set(MacroChecksum(table));
        const auto bytes = BytesOf(table);
        // This overwrites the macro file that SetUp's first run created.
        WriteBytes(dir / "config" / "macro.kmq", {bytes.begin(), bytes.end()});
    }
};

// Plain substring search over standard output and standard error together, since the runner merges
// them.
bool Says(const CtlResult& result, const std::string& text) {
    return result.output.find(text) != std::string::npos;
}

// Nothing but printable text and line ends.
bool Printable(const std::string& text) {
    // Control bytes 0x00 to 0x1F other than '\n', and DEL, count as unprintable. For example
    // '\x1B' fails and 'A' passes. Where char is signed, bytes from 0x80 up are negative and pass
    // the c >= 0 test, so UTF-8 text is accepted.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7F; });
}

// Each case either rewrites config.ini or names a bad import path. It then expects status 1, the
// specific message, output under 500 bytes and no fallback to the generic profile-file wording.
TEST_F(KorvanectlMessages, ErrorsSayWhatHappened) {
    struct Case {
        const char* name;
        std::string settingsValue;  // CurrentProfile in config.ini; empty: left as it is
        std::vector<std::string> verb;
        std::string says;
    };
    // In the 3 MB case the value is 3,000,000 sevens followed by 'x', and only a leading run of
    // sevens and "..." may be quoted. In the NUL case the length constructor keeps the embedded
    // '\0', which must come out escaped as \x00.
    const Case cases[] = {
        {"import of a missing file",
         "",
         {"import", "1", "missing.pro"},
         "missing.pro': No such file or directory; nothing was changed"},
        {"import of a folder", "", {"import", "1", "."}, "': Is a directory"},
        {"3 MB value",
         std::string(3'000'000, '7') + "x",
         {"profiles"},
         "'7777777777777777777777777777777777777777'... is not a valid integer value for key "
         "CurrentProfile"},
        {"NUL in a value",
         std::string("1\0abc", 5),
         {"profiles"},
         "'1\\x00abc' is not a valid integer value for key CurrentProfile in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The import cases leave config.ini as SetUp wrote it, so only the bad path can cause
        // their error.
        if (!c.settingsValue.empty()) {
            WriteText(dir / "config.ini", "[Setting]\nCurrentProfile=" + c.settingsValue + "\n");
        }
        std::vector<std::string> args = c.verb;
        // The import path is made absolute inside the temporary folder; "." becomes the folder
        // itself, which gives the directory case.
        if (args[0] == "import") args[2] = (dir / args[2]).string();
        const auto result = Ctl(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Says(result, c.says)) << result.output.substr(0, 500);
        // The 500-byte cap would fail if the whole 3 MB value were echoed back.
        EXPECT_LT(result.output.size(), 500u);
        EXPECT_FALSE(Says(result, "not a valid profile file")) << result.output;
    }
}

// The stored event count byte is 255, but the listing must show 40 events, the count the device is
// given rather than the raw byte.
TEST_F(KorvanectlMessages, DamagedEventCountShowsWhatTheDeviceGets) {
    WriteMacro(u"rapid", 255);
    const auto result = Ctl({"macros"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Says(result, "1  rapid  (40 events)")) << result.output;
}

TEST_F(KorvanectlMessages, NamesFromFilesAreEscaped) {
    ProfileRecord profile = DefaultProfile(0, sensitivityDefaults, pointerDefaults);
    profile.profileName.set(u"\x1B]0;owned\x07");
    profile.exePath.set(u"/bin/\x1B[2J\u009B31m");
    // Making button 0 a macro makes "show" print that button's stored name in the Macro "..."
    // form.
    profile.buttons[0].action.kind = KindMacro;
    profile.buttons[0].name.set(u"m\x1B[H");
    // The checksum is stored after all edits; the ASSERT on import below requires korvanectl to
    // accept the file.
    StoreProfileChecksum(profile);
    const auto bytes = BytesOf(profile);
    WriteBytes(dir / "evil.pro", {bytes.begin(), bytes.end()});
    WriteMacro(u"\x1B[2Jmacro", 2);
    ASSERT_EQ(Ctl({"import", "1", (dir / "evil.pro").string()}).status, 0);

    const auto listed = Ctl({"profiles"});
    EXPECT_TRUE(Says(listed, "Profile1  \\x1B]0;owned\\x07")) << listed.output;
    const auto shown = Ctl({"show", "1"});
    EXPECT_TRUE(Says(shown, "/bin/\\x1B[2J\\u009B31m")) << shown.output;
    EXPECT_TRUE(Says(shown, "Macro \"m\\x1B[H\"")) << shown.output;
    const auto macros = Ctl({"macros"});
    EXPECT_TRUE(Says(macros, "1  \\x1B[2Jmacro  (2 events)")) << macros.output;
    // Besides the escaped forms, all three outputs are checked for any raw control byte that got
    // through.
    for (const auto* result : {&listed, &shown, &macros}) {
        EXPECT_EQ(result->status, 0);
        EXPECT_TRUE(Printable(result->output)) << result->output;
    }
}

// The test holds the folder's lock itself, so reset 3 must give up with status 1 and leave
// Default3.pro byte for byte as before.
TEST_F(KorvanectlMessages, AFolderOwnedByAProgramThatCannotBeReachedIsLeftAlone) {
    // This test holds the folder's lock as another program would, recording no way to reach it.
    WriteText(dir / ".korvane-owner.lock", "pid 4242\n");
    const int lock = ::open((dir / ".korvane-owner.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    // LOCK_NB makes the test fail at once instead of blocking if the lock were already taken.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const auto before = ReadText(dir / "config" / "Default3.pro");
    const CtlResult reset = Ctl({"reset", "3"});
    EXPECT_EQ(reset.status, 1);
    // The expected message quotes the pid written into the lock file's text.
    EXPECT_TRUE(Says(reset, "is in use by process 4242, which cannot be reached; nothing was done"))
        << reset.output;
    EXPECT_EQ(ReadText(dir / "config" / "Default3.pro"), before);
    ::close(lock);
}

}  // namespace
}  // namespace korvane
