/*
 * Checks IniFile against real files in a temporary folder: how lookups match sections and keys,
 * and what readSection lists. It also checks how writeString edits a file, and what happens when
 * the file is missing, unwritable, unreadable or over the size limit. The last test runs in an
 * unprivileged child process so that file permissions take effect.
 */
#include "configuration/ini_file.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

TEST(IniFile, LookupIsCaseInsensitiveAndFirstMatchWins) {
    TempDir dir;
    WriteText(dir / "a.ini",
              "; comment\n[Other]\nKey=wrong\n[setting]\n  key = first  \nKEY=second\n"
              "Quoted=\"a b\"\n[SETTING]\nKey=third\n");
    // Lookups trace as follows: the [setting] section matches Setting, and its padded 'key =
    // first' is trimmed. The later KEY=second and the whole second [SETTING] section are shadowed
    // by that first match, and the quotes around a b are dropped.
    IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readString("Setting", "Key"), "first");
    EXPECT_EQ(ini.readString("Setting", "Quoted"), "a b");
    EXPECT_EQ(ini.readString("Setting", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("NoSection", "Key", "x"), "x");
    EXPECT_TRUE(ini.hasSection("OTHER"));
}

TEST(IniFile, SectionKeysKeepFileOrderWithDuplicates) {
    TempDir dir;
    WriteText(dir / "skin.ini", "[BUTTONPOS]\nz=1\na=2\nz=3\nnot a key line\n;x=4\nm=\n");
    // Only key lines count, in file order: the line without '=' and the ';' comment are skipped, z
    // appears twice, and m is listed though its value is empty.
    IniFile ini(dir / "skin.ini");
    EXPECT_EQ(ini.readSection("buttonpos"), (std::vector<std::string>{"z", "a", "z", "m"}));
    EXPECT_TRUE(ini.readSection("Missing").empty());
}

TEST(IniFile, WriteChangesOneLineInPlace) {
    TempDir dir;
    WriteText(dir / "c.ini", "; keep me\r\n[Setting]\r\nA=1\r\nB = 2\r\n\r\n[Next]\r\nC=3\r\n");
    IniFile ini(dir / "c.ini");
    ASSERT_TRUE(ini.writeString("Setting", "b", "20"));
    ASSERT_TRUE(ini.writeString("Setting", "D", "4"));
    ASSERT_TRUE(ini.writeString("New", "E", "5"));
    // The file is written back with LF endings. B = 2 becomes b=20 in its place, with the key
    // spelt as in the write call, D joins the end of its section before the blank line, and the
    // new section is appended after a blank line.
    EXPECT_EQ(ReadText(dir / "c.ini"),
              "; keep me\n[Setting]\nA=1\nb=20\nD=4\n\n[Next]\nC=3\n\n[New]\nE=5\n");
    EXPECT_EQ(IniFile(dir / "c.ini").readString("setting", "B"), "20");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnWrite) {
    TempDir dir;
    IniFile ini(dir / "new.ini");
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("Setting", "A", "d"), "d");
    ASSERT_TRUE(ini.writeString("Setting", "A", "1"));
    EXPECT_EQ(ReadText(dir / "new.ini"), "[Setting]\nA=1\n");
}

TEST(IniFile, UnwritableFileReportsFailure) {
    TempDir dir;
    // The missing folder is not created, so the write fails.
    IniFile ini(dir / "missing-folder" / "x.ini");
    EXPECT_FALSE(ini.writeString("Setting", "A", "1"));
}

TEST(IniFile, FileNotReadWholeIsNeverWritten) {
    struct Case {
        const char* name;
        std::string content;
        unsigned mode;
        const char* problem;
        const char* lastKey;  // what a reader sees of the key at the end
    };
    // Keys after 4 MiB of comments, and after a line that the limit cuts.
    const std::string big = "[Setting]\n" + std::string(MaxIniSize - 15, ';') + "\nVID=258A\n" +
                            std::string(1024 * 1024, ';') + "\nWWW=https://example.invalid/\n";
    // Worked sizes for big: a 10-byte section header, then MaxIniSize - 15 semicolons and a
    // newline, put the V at offset MaxIniSize - 4. The limit therefore ends right after 'VID=', so
    // that cut line gives an empty value, and WWW lies wholly past the limit.
    const Case cases[] = {
        {"larger than the limit", big, 0600, "larger than 4 MiB", ""},
        {"no permission", "[Setting]\nWWW=https://example.invalid/\n", 0, "Permission denied", ""},
        {"read whole", "[Setting]\nWWW=https://example.invalid/\n", 0600, "",
         "https://example.invalid/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SharedTempDir dir;
        const auto file = dir / "config.ini";
        // As an unprivileged user, since root reads any file.
        EXPECT_TRUE(test::RunInChild(test::Unprivileged, [&] {
            test::WriteText(file, c.content);
            ::chmod(file.c_str(), c.mode);
            IniFile ini(file);
            EXPECT_EQ(ini.readProblem(), c.problem);
            EXPECT_EQ(ini.readString("Setting", "VID"), "");
            EXPECT_EQ(ini.readString("Setting", "WWW"), c.lastKey);
            // Writing succeeds only when the file was read whole; otherwise the file must come
            // through byte for byte unchanged.
            EXPECT_EQ(static_cast<bool>(ini.writeString("Setting", "CurrentProfile", "2")),
                      *c.problem == '\0');
            ::chmod(file.c_str(), 0600);
            if (*c.problem != '\0') {
                EXPECT_EQ(ReadText(file), c.content);
            }
        }));
    }
}

}  // namespace
}  // namespace korvane
