#pragma once
// The battery readings of the last days with their wall-clock times, kept in a small text file
// in the settings folder so that the time left can be estimated across restarts.
//
// The receiver is told apart by its vendor ID, product ID and release number (what the HID
// device reports); readings of another receiver start the history afresh. Two receivers of the
// same model and release look alike, and the receiver cannot tell which mouse is paired to it.
//
// The file: a header line, the receiver's line, then one "MILLISECONDS RAW" line per entry,
// oldest first. A file that cannot be parsed is kept aside and the history starts afresh.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuration/file_notices.h"
#include "device/hid_device.h"
#include "device/notifier.h"
#include "loop/event_loop.h"

namespace korvane {

// Milliseconds since the Unix epoch. A wall clock: it may jump forward (suspend) or back (the
// clock set back), so nothing here assumes it only grows.
using WallClock = std::function<std::int64_t()>;

struct BatteryEntry {
    std::int64_t timeMs = 0;
    int raw = 0;  // the 'u' report's reading, 0 to 255

    bool operator==(const BatteryEntry&) const = default;
};

inline constexpr std::size_t BatteryHistoryEntries = 256;
inline constexpr std::int64_t BatteryHistoryDays = 60;
inline constexpr std::int64_t BatteryHistoryMaxAgeMs = BatteryHistoryDays * 24 * 3600 * 1000;
inline constexpr int BatteryHistorySaveMs = 60 * 1000;

// "VVVV:PPPP:RRRR" in upper-case hexadecimal.
std::string ReceiverKeyOf(const HidAttributes& attributes);
// The key of the receiver a device link has open; nothing when none is.
std::optional<std::string> ReceiverKeyOf(const std::optional<HidAttributes>& attributes);

class BatteryHistory {
public:
    BatteryHistory(std::filesystem::path file, WallClock clock, EventLoop& loop);
    ~BatteryHistory();
    BatteryHistory(const BatteryHistory&) = delete;
    BatteryHistory& operator=(const BatteryHistory&) = delete;

    // Reads the file; a damaged one is kept aside and told once in `notices`, an unreadable
    // one is told and left alone (not written in this run).
    void Load();
    // A reading of the receiver `receiver`. An entry is added when it differs from the last
    // entry by two raw steps or more, or by one step in two readings in a row (a single
    // reading that flickers by one step is no change).
    void OnReading(const std::string& receiver, int raw);
    // Writes the file now when something changed (at exit).
    void Flush();

    const std::string& receiver() const { return receiver_; }
    const std::vector<BatteryEntry>& entries() const { return entries_; }
    std::int64_t now() const { return clock_(); }
    [[nodiscard]] Subscription SubscribeChanges(std::function<void()> listener) {
        return changed_.Subscribe(std::move(listener));
    }

    FileNotices notices;

private:
    void Append(BatteryEntry entry);
    void Save();

    std::filesystem::path file_;
    WallClock clock_;
    std::unique_ptr<Timer> saveTimer_;  // at most one write a minute
    std::string receiver_;
    std::vector<BatteryEntry> entries_;
    int pendingRaw_ = -1;  // the last reading that was one step off the last entry
    bool dirty_ = false;
    bool writable_ = true;
    Notifier<> changed_;
};

// The file's text for these entries, and the entries of a text; nothing when it is damaged.
std::string BatteryHistoryText(const std::string& receiver,
                               const std::vector<BatteryEntry>& entries);
struct ParsedBatteryHistory {
    std::string receiver;
    std::vector<BatteryEntry> entries;
};
std::optional<ParsedBatteryHistory> ParseBatteryHistory(std::string_view text);

}  // namespace korvane
