/*
 * Keeps one receiver's raw battery readings with wall-clock times and stores them as a small text
 * file. OnReading holds back one-step flicker, Append trims entries by time, age and count, and
 * Save writes the whole text through ReplaceFile. BatteryHistoryText and ParseBatteryHistory are
 * the two directions of the file format. The first change writes at once and starts saveTimer_;
 * later changes only set dirty_ until the timer fires. Once the file is unreadable or cannot be
 * kept aside, writable_ stays false and Save only clears dirty_.
 */
#include "desktop/battery_history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "configuration/printable_text.h"
#include "files/damaged_file.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace korvane {

namespace {

constexpr std::string_view Header = "korvane battery history 1";
constexpr std::string_view ReceiverPrefix = "receiver ";
// A full file is about 5 KiB; more than this is not a file of ours.
constexpr std::size_t ReadLimit = 16 * 1024;

// An empty field or trailing characters fail; a '-' parses, and the caller rejects negatives.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// The exact shape ReceiverKeyOf writes: 14 characters, colons at 4 and 9, upper-case hexadecimal
// elsewhere, so lower-case digits fail.
bool IsReceiverKey(std::string_view key) {
    if (key.size() != 14 || key[4] != ':' || key[9] != ':') return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (i == 4 || i == 9) continue;
        const char c = key[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace

// For example 0xAB, 0x12, 0x100 give "00AB:0012:0100".
std::string ReceiverKeyOf(const HidAttributes& attributes) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X:%04X", attributes.vendorId, attributes.productId,
                  attributes.versionNumber);
    return text;
}

std::optional<std::string> ReceiverKeyOf(const std::optional<HidAttributes>& attributes) {
    if (!attributes) return std::nullopt;
    return ReceiverKeyOf(*attributes);
}

// Each line ends in '\n', the last one too, which ParseBatteryHistory requires.
std::string BatteryHistoryText(const std::string& receiver,
                               const std::vector<BatteryEntry>& entries) {
    std::string text(Header);
    text += "\n";
    text += ReceiverPrefix;
    text += receiver + "\n";
    for (const BatteryEntry& entry : entries) {
        text += std::to_string(entry.timeMs) + " " + std::to_string(entry.raw) + "\n";
    }
    return text;
}

// Empty text or text without a final newline fails. Any fault rejects the whole text: wrong
// header, a malformed receiver key, more than BatteryHistoryEntries entries, a line other than
// "time raw", a negative time, raw outside 0 to 255, or times that go back. Equal times pass.
std::optional<ParsedBatteryHistory> ParseBatteryHistory(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut off
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() < 2 || lines[0] != Header || !lines[1].starts_with(ReceiverPrefix)) {
        return std::nullopt;
    }
    ParsedBatteryHistory parsed;
    parsed.receiver = std::string(lines[1].substr(ReceiverPrefix.size()));
    if (!IsReceiverKey(parsed.receiver)) return std::nullopt;
    // lines.size() is at least 2 here, so the subtraction cannot wrap.
    if (lines.size() - 2 > BatteryHistoryEntries) return std::nullopt;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t space = line.find(' ');
        BatteryEntry entry;
        if (space == std::string_view::npos || !ParseNumber(line.substr(0, space), entry.timeMs) ||
            !ParseNumber(line.substr(space + 1), entry.raw) || entry.timeMs < 0 || entry.raw < 0 ||
            entry.raw > 255) {
            return std::nullopt;
        }
        if (!parsed.entries.empty() && entry.timeMs < parsed.entries.back().timeMs) {
            return std::nullopt;
        }
        parsed.entries.push_back(entry);
    }
    return parsed;
}

// The handler disables the timer before saving, so it fires once per interval; Append starts it
// again.
BatteryHistory::BatteryHistory(std::filesystem::path file, WallClock clock, EventLoop& loop)
    : file_(std::move(file)), clock_(std::move(clock)), saveTimer_(loop.CreateTimer()) {
    saveTimer_->setInterval(BatteryHistorySaveMs);
    saveTimer_->setHandler([this] {
        saveTimer_->setEnabled(false);
        if (dirty_) Save();
    });
}

BatteryHistory::~BatteryHistory() = default;

// The state is reset first, so a failed read starts empty. When the content is not read the
// history stays empty.
void BatteryHistory::Load() {
    receiver_.clear();
    entries_.clear();
    pendingRaw_ = -1;
    const FileContent content = ReadFile(file_, ReadLimit);
    if (content.state == FileContent::State::Unreadable) {
        writable_ = false;
        notices.add({.kind = FileNoticeKind::BatteryHistoryUnreadable,
                     .file = file_,
                     .detail = content.reason});
    }
    if (!content.read()) return;
    const std::string_view text(reinterpret_cast<const char*>(content.bytes.data()),
                                content.bytes.size());
    // Content longer than ReadLimit is treated as damaged.
    const auto parsed = content.bytes.size() > ReadLimit ? std::nullopt : ParseBatteryHistory(text);
    if (parsed) {
        receiver_ = parsed->receiver;
        entries_ = parsed->entries;
        return;
    }
    // When the damaged file cannot be kept aside, writing stops, so Save never replaces it in this
    // run.
    const KeptFile kept = KeepDamagedFile(file_);
    if (kept.kept.empty()) {
        writable_ = false;
        notices.add({.kind = FileNoticeKind::BatteryHistoryNotKeptAside,
                     .file = file_,
                     .detail = kept.error});
        return;
    }
    notices.add(
        {.kind = FileNoticeKind::BatteryHistoryKeptAside, .file = file_, .kept = kept.kept});
}

// For example, with the last entry at 100: 101 and then 101 again adds 101 on the second reading;
// 101 then 100 adds nothing; 102 is added at once.
void BatteryHistory::OnReading(const std::string& receiver, int raw) {
    raw = std::clamp(raw, 0, 255);
    if (receiver != receiver_) {
        // Another receiver: its mouse's battery has nothing to do with the last one's.
        receiver_ = receiver;
        entries_.clear();
        pendingRaw_ = -1;
        dirty_ = true;
    }
    const std::int64_t now = clock_();
    if (!entries_.empty()) {
        const int step = std::abs(raw - entries_.back().raw);
        const bool confirmed = step == 1 && pendingRaw_ == raw;
        pendingRaw_ = step == 1 ? raw : -1;
        // A clock set back puts the last entries in the future; they are dropped below.
        const bool earlier = now < entries_.back().timeMs;
        // A time before the last entry always appends, even with the same raw, so that Append
        // drops the entries in the future.
        if (!earlier && (step == 0 || (step == 1 && !confirmed))) return;
    }
    pendingRaw_ = -1;
    Append({now, raw});
}

// Drops entries later than the new one and those more than BatteryHistoryMaxAgeMs older than it,
// then keeps the newest BatteryHistoryEntries. Listeners are told after the write decision.
void BatteryHistory::Append(BatteryEntry entry) {
    std::erase_if(entries_, [&](const BatteryEntry& old) {
        return old.timeMs > entry.timeMs || old.timeMs < entry.timeMs - BatteryHistoryMaxAgeMs;
    });
    entries_.push_back(entry);
    if (entries_.size() > BatteryHistoryEntries) {
        entries_.erase(entries_.begin(),
                       entries_.begin() +
                           static_cast<std::ptrdiff_t>(entries_.size() - BatteryHistoryEntries));
    }
    dirty_ = true;
    // A timer already running means a write within the interval; the change waits for it.
    if (!saveTimer_->enabled()) {
        Save();
        saveTimer_->setEnabled(true);
    }
    changed_.Notify();
}

void BatteryHistory::Flush() {
    if (dirty_) Save();
}

// dirty_ is cleared even when writing is off, so the timer does not try again; each ReplaceFile
// outcome goes to notices.
void BatteryHistory::Save() {
    dirty_ = false;
    if (!writable_) return;
    const std::string text = BatteryHistoryText(receiver_, entries_);
    notices.add(ReplaceFile(
        file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

}  // namespace korvane
