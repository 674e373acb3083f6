// The user colours file: what each kind of line gives, the canonical form it is written in,
// and writing that cannot lose the old file.
#include "mainwindow/custom_colours.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

// Builds one canonical empty-slot line per key from `from` to `to` inclusive, so 'A' to 'P' gives
// the full 16-line text and 'D' to 'O' fills the gap between slots written explicitly.
std::string EmptyLines(char from, char to) {
    std::string text;
    for (char key = from; key <= to; ++key) text += std::string("Color") + key + "=FFFFFFFF\r\n";
    return text;
}

// Reads in binary so the "\r\n" endings reach the comparison byte for byte; a file that cannot be
// opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps "\n" untranslated, so each case controls the exact bytes; the temporary stream
// is flushed and closed when the statement ends.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CustomColoursTest, EachLineGivesItsOwnSlotOrAnEmptyOne) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::int32_t> slots;  // the first slots after loading; the rest are empty
    };
    // Each case lists only its leading slots, with -1 meaning empty; the "binary" file is built
    // with an explicit length so its embedded NUL and the 0xFF byte stay in it.
    const Case cases[] = {
        {"canonical", "ColorA=00FF00\r\nColorB=FF8000\r\n", {0x00FF00, 0xFF8000}},
        {"lower case, LF only, blanks, 0x", "ColorA=ff8000\nColorB= 0x12 \n", {0xFF8000, 0x12}},
        {"the key of another slot", "ColorB=00FF00\r\n", {-1, -1}},
        {"empty slot", "ColorA=FFFFFFFF\r\nColorB=000000\r\n", {-1, 0}},
        {"no number", "ColorA=\r\nColorB=12G4\r\nColorC=5\r\n", {-1, -1, 5}},
        {"nine digits", "ColorA=000000001\r\n", {-1}},
        {"more than a colour", "ColorA=01000000\r\n", {-1}},
        {"no equals sign", "ColorA 00FF00\r\nColorB=1\r\n", {-1, 1}},
        {"blank before the key", " ColorA=1\r\n", {-1}},
        {"a long key", std::string(300, 'C') + "=1\r\nColorB=2\r\n", {-1, 2}},
        {"a line without its end", "ColorA=1\r\nColorB=2", {1, 2}},
        {"binary", std::string("ColorA=1\0\r\nColorB=\xff\r\n", 20), {-1, -1}},
        {"a seventeenth line", EmptyLines('A', 'P') + "ColorQ=1\r\n", {}},
    };
    // Each case writes into its own temporary folder, so no file carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        WriteText(dir / "colours.txt", c.file);
        CustomColours colours(dir / "colours.txt");
        colours.Load();
        // Every slot is checked, not just the listed ones: "no number" lists three, so slots 3
        // onward must still read -1.
        for (int slot = 0; slot < CustomColourSlots; ++slot) {
            const std::size_t at = static_cast<std::size_t>(slot);
            EXPECT_EQ(colours.value(slot), at < c.slots.size() ? c.slots[at] : -1) << slot;
        }
    }
}

TEST(CustomColoursTest, AFileBeyondTheReadingLimitKeepsTheLinesBeforeTheCut) {
    test::TempDir dir;
    // The second line runs past the limit: it is not read, and neither is anything after it.
    WriteText(dir / "colours.txt",
              "ColorA=123456\r\nColorB=" + std::string(8000, '0') + "1\r\nColorC=1\r\n");
    CustomColours colours(dir / "colours.txt");
    colours.Load();
    EXPECT_EQ(colours.value(0), 0x123456);
    // Both the over-long line and the valid ColorC line after it stay empty, while ColorA before
    // the cut keeps its value.
    EXPECT_EQ(colours.value(1), -1);
    EXPECT_EQ(colours.value(2), -1);
}

TEST(CustomColoursTest, SavedColoursReadBackAndEveryLineIsCanonical) {
    test::TempDir dir;
    // The "config" folder does not exist yet, so Save must create it before writing.
    const auto file = dir / "config" / "customDefineColor.txt";  // the folder is made
    CustomColours colours(file);
    colours.Load();
    // A missing file loads as all slots empty, which Text renders as the 16 canonical FFFFFFFF
    // lines.
    EXPECT_EQ(colours.Text(), EmptyLines('A', 'P'));
    colours.Set(0, 0x00FF00);
    colours.Set(2, 0xFF8000);
    colours.Set(15, 0x7);
    colours.Set(16, 0x9);  // no such slot
    colours.Set(1, -5);    // empty
    ASSERT_TRUE(colours.Save());
    // Values are written as six upper-case hex digits and empty slots as FFFFFFFF: 0x7 becomes
    // "ColorP=000007".
    EXPECT_EQ(ReadText(file), "ColorA=00FF00\r\nColorB=FFFFFFFF\r\nColorC=FF8000\r\n" +
                                  EmptyLines('D', 'O') + "ColorP=000007\r\n");
    CustomColours reread(file);
    reread.Load();
    EXPECT_EQ(reread.Text(), colours.Text());
    EXPECT_EQ(reread.Colour(2), 0xFF8000);
    EXPECT_EQ(reread.Colour(1), 0);   // empty: black
    EXPECT_EQ(reread.Colour(16), 0);  // no such slot
    EXPECT_EQ(reread.Find(0xFF8000), 2);
    EXPECT_EQ(reread.Find(0x7), -1);  // slot 15 is not shown
    // The first empty slot is slot 1, which Set(1, -5) cleared.
    EXPECT_EQ(reread.FreeSlot(), 1);
}

TEST(CustomColoursTest, AFailedWriteKeepsTheOldFile) {
    test::TempDir dir;
    const auto file = dir / "customDefineColor.txt";
    WriteText(file, "ColorA=123456\r\n");
    CustomColours colours(file);
    colours.Load();
    colours.Set(1, 0xABCDEF);
    // Under a 100-byte file size limit in a child process, the 16 canonical lines of 17 bytes each
    // (272 bytes) cannot be written, so Save must fail.
    EXPECT_TRUE(test::RunInChild(test::FileSizeLimit(100), [&] {
        const SaveResult saved = colours.Save();
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.errors()[0].path, file);
    }));
    // Back in the parent, the file still holds its old single line.
    EXPECT_EQ(ReadText(file), "ColorA=123456\r\n");
}

TEST(CustomColoursTest, AMissingOrUnreadableFileGivesEmptySlots) {
    test::TempDir dir;
    CustomColours missing(dir / "none.txt");
    // The value set before Load is discarded: loading a missing file leaves every slot empty and
    // raises no notice.
    missing.Set(0, 1);
    missing.Load();
    EXPECT_EQ(missing.value(0), -1);
    EXPECT_TRUE(missing.notices.empty());

    // A directory standing where the file should be cannot be read as a file, so Load leaves slot
    // 0 free and reports exactly one ColoursUnreadable notice with a detail text.
    std::filesystem::create_directory(dir / "folder.txt");
    CustomColours folder(dir / "folder.txt");
    folder.Load();
    EXPECT_EQ(folder.FreeSlot(), 0);
    const std::vector<FileNotice> notices = folder.notices.take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, FileNoticeKind::ColoursUnreadable);
    EXPECT_EQ(notices[0].file, dir / "folder.txt");
    EXPECT_FALSE(notices[0].detail.empty());
}

}  // namespace
}  // namespace korvane
