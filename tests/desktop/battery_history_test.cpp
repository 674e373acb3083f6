// The battery history: which readings it keeps, its bounds, its file and what a damaged file
// does, on virtual time with a wall clock the test sets.

#include "desktop/battery_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "desktop/battery_estimate.h"
#include "files/read_file.h"
#include "loop/virtual_event_loop.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

// A fixed starting wall-clock time in milliseconds. Each test moves the clock only by changing
// wallClock_.
constexpr std::int64_t Start = 1'700'000'000'000;  // some day in 2023, in milliseconds
constexpr std::int64_t MsPerDay = 24LL * 3600 * 1000;
// A receiver key in the form the history file accepts. The "receiver mouse" case below shows that
// other text is rejected.
const std::string Receiver = "1A2B:3C4D:0105";

class BatteryHistoryTest : public ::testing::Test {
protected:
    std::string FileText() const {
        // Reads at most 1 MiB. "(none)" stands for a file that cannot be read, so comparisons
        // still work when nothing was saved.
        const auto bytes = ReadWholeFile(file_, 1 << 20);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    }
    void WriteText(const std::string& text) const { std::ofstream(file_) << text; }
    std::vector<int> Raws() const {
        std::vector<int> raws;
        for (const BatteryEntry& entry : history_.entries()) raws.push_back(entry.raw);
        return raws;
    }

    // Declaration order matters: file_ needs dir_, and history_ needs file_, loop_ and wallClock_.
    // They must be initialised before history_ is.
    test::TempDir dir_;
    std::filesystem::path file_ = dir_ / "battery-history.txt";
    VirtualEventLoop loop_;
    std::int64_t wallClock_ = Start;
    // The clock lambda reads wallClock_ on each call, and the virtual loop drives the delayed
    // save, so tests control both kinds of time.
    BatteryHistory history_{file_, [this] { return wallClock_; }, loop_};
};

TEST_F(BatteryHistoryTest, KeepsAReadingOnlyWhenItChanges) {
    struct Case {
        const char* what;
        std::vector<int> readings;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"the same reading again", {230, 230, 230}, {230}},
        {"two steps down at once", {230, 228}, {230, 228}},
        {"one step, once: a flicker", {230, 229, 230, 231, 230}, {230}},
        {"one step, twice in a row", {230, 229, 229}, {230, 229}},
        {"one step back up, twice in a row", {230, 228, 229, 229}, {230, 228, 229}},
        {"an out-of-range reading is limited", {300}, {255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatteryHistory history(
            file_, [this] { return wallClock_; }, loop_);
        for (const int raw : c.readings) {
            // One second between readings keeps every entry's time distinct.
            wallClock_ += 1000;
            history.OnReading(Receiver, raw);
        }
        std::vector<int> raws;
        for (const BatteryEntry& entry : history.entries()) raws.push_back(entry.raw);
        EXPECT_EQ(raws, c.kept);
    }
}

TEST_F(BatteryHistoryTest, IsBoundedInEntriesAndDays) {
    // Alternating 230 and 220 is a ten-step change, so every reading is kept. Overflowing the
    // entry bound by 10 drops the ten oldest, which leaves the 11th reading, taken at Start + 11
    // s, at the front.
    for (std::size_t i = 0; i < BatteryHistoryEntries + 10; ++i) {
        wallClock_ += 1000;
        history_.OnReading(Receiver, i % 2 == 0 ? 230 : 220);
    }
    ASSERT_EQ(history_.entries().size(), BatteryHistoryEntries);
    EXPECT_EQ(history_.entries().front().timeMs, Start + 11 * 1000);

    // The clock jumps to 4.5 s short of BatteryHistoryDays days after the newest entry. Only the
    // entries within that 4.5 s window survive: the newest and the four before it, one second
    // apart.
    wallClock_ += BatteryHistoryDays * MsPerDay - 4500;
    history_.OnReading(Receiver, 200);
    ASSERT_EQ(history_.entries().size(), 6u);  // the last five seconds' entries and this one
    EXPECT_EQ(history_.entries().back(), (BatteryEntry{wallClock_, 200}));
    EXPECT_LT(FileText().size(), 5u * 1024);
}

TEST_F(BatteryHistoryTest, AClockSetBackDropsTheEntriesThatAreNowInTheFuture) {
    for (const int raw : {240, 235, 230}) {
        wallClock_ += 3600 * 1000;
        history_.OnReading(Receiver, raw);
    }
    // Half an hour before the newest entry: that entry now lies in the future and is dropped. The
    // new 230 is five steps from 235, so it is kept at once.
    wallClock_ -= 30 * 60 * 1000;  // before the last entry, after the one before
    history_.OnReading(Receiver, 230);
    EXPECT_EQ(history_.entries(),
              (std::vector<BatteryEntry>{
                  {Start + 3600 * 1000, 240}, {Start + 2 * 3600 * 1000, 235}, {wallClock_, 230}}));
}

TEST_F(BatteryHistoryTest, AnotherReceiverStartsAfresh) {
    history_.OnReading(Receiver, 240);
    wallClock_ += 1000;
    history_.OnReading(Receiver, 230);
    wallClock_ += 1000;
    // A different receiver key clears the entries and adopts the new key, keeping only this
    // reading.
    history_.OnReading("1A2B:3C4D:0200", 230);
    EXPECT_EQ(history_.receiver(), "1A2B:3C4D:0200");
    EXPECT_EQ(history_.entries(), (std::vector<BatteryEntry>{{wallClock_, 230}}));
}

TEST_F(BatteryHistoryTest, TheEstimateIsOnlyForTheReceiverWhoseHistoryItIs) {
    BatterySettings settings;
    ComputeBatteryThresholds(settings);
    // Four hourly readings, four steps apart, give enough of a fall for an estimate. The estimate
    // is withheld for another receiver or for none.
    for (const int raw : {240, 236, 232, 228}) {
        wallClock_ += 3600 * 1000;
        history_.OnReading(Receiver, raw);
    }
    EXPECT_TRUE(EstimateFromHistory(settings, history_, Receiver));
    EXPECT_FALSE(EstimateFromHistory(settings, history_, "1A2B:3C4D:0200"));
    EXPECT_FALSE(EstimateFromHistory(settings, history_, std::nullopt));
}

TEST_F(BatteryHistoryTest, WritesAtMostOnceAMinuteAndAtTheEnd) {
    history_.OnReading(Receiver, 240);
    const std::string first = FileText();
    // The first reading is written at once. The file holds a version header, the receiver line,
    // and then one "time raw" line per entry.
    EXPECT_EQ(first, "korvane battery history 1\nreceiver " + Receiver + "\n" +
                         std::to_string(Start) + " 240\n");
    wallClock_ += 1000;
    history_.OnReading(Receiver, 230);
    EXPECT_EQ(FileText(), first);
    // A second reading within the save interval waits for the loop's timer.
    loop_.RunFor(BatteryHistorySaveMs);
    EXPECT_NE(FileText(), first);
    const std::string second = FileText();

    wallClock_ += 1000;
    history_.OnReading(Receiver, 220);  // the minute has passed: written at once
    EXPECT_NE(FileText(), second);
    const std::string third = FileText();
    wallClock_ += 1000;
    history_.OnReading(Receiver, 210);
    EXPECT_EQ(FileText(), third);
    // Flush writes the pending reading. Reloading must then give the same receiver and entries,
    // with no notices.
    history_.Flush();

    BatteryHistory again(
        file_, [this] { return wallClock_; }, loop_);
    again.Load();
    EXPECT_EQ(again.receiver(), Receiver);
    EXPECT_EQ(again.entries(), history_.entries());
    EXPECT_TRUE(again.notices.empty());
}

TEST_F(BatteryHistoryTest, ADamagedFileIsKeptAsideAndTheHistoryStartsAfresh) {
    const std::string head = "korvane battery history 1\nreceiver " + Receiver + "\n";
    std::string tooMany = head;
    // One entry more than BatteryHistoryEntries, which Load must treat as damage.
    for (std::size_t i = 0; i <= BatteryHistoryEntries; ++i)
        tooMany += std::to_string(i) + " 230\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another header", "battery\nreceiver " + Receiver + "\n"},
        {"a receiver that is no key", "korvane battery history 1\nreceiver mouse\n"},
        {"no number", head + "1700000000000 full\n"},
        {"a reading above 255", head + "1700000000000 256\n"},
        {"a negative time", head + "-5 230\n"},
        {"times going back", head + "2000 230\n1000 229\n"},
        {"a last line cut off", head + "1000 230\n2000 22"},
        {"more entries than kept", tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(c.text);
        BatteryHistory history(
            file_, [this] { return wallClock_; }, loop_);
        history.Load();
        EXPECT_TRUE(history.entries().empty());
        const auto notices = history.notices.take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, FileNoticeKind::BatteryHistoryKeptAside);
        const auto kept = ReadWholeFile(dir_ / "battery-history.txt.damaged", 1 << 20);
        ASSERT_TRUE(kept);
        // The damaged text is moved aside byte for byte, and the original file is removed.
        EXPECT_EQ(std::string(kept->begin(), kept->end()), c.text);
        EXPECT_FALSE(std::filesystem::exists(file_));

        history.OnReading(Receiver, 230);
        EXPECT_EQ(history.entries().size(), 1u);
        // After a damaged load, the history records again without raising a further notice.
        EXPECT_TRUE(history.notices.empty());
    }
}

TEST_F(BatteryHistoryTest, AnUnreadableFileIsToldAndLeftAlone) {
    // A directory at the file's path makes the read fail without the content being damaged.
    std::filesystem::create_directory(file_);  // exists, but cannot be read as a file
    history_.Load();
    const auto notices = history_.notices.take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, FileNoticeKind::BatteryHistoryUnreadable);
    history_.OnReading(Receiver, 230);
    history_.Flush();
    // An unreadable path is reported but never moved aside or overwritten, even by Flush.
    EXPECT_TRUE(std::filesystem::is_directory(file_));
    EXPECT_TRUE(history_.notices.empty());
}

}  // namespace
}  // namespace korvane
