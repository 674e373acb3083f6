#pragma once
// What the user should hear about the program's files: a file that could not be read, a
// damaged file kept aside, a write that failed. The program shows them; each is kept once.

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_error.h"

namespace korvane {

// What happened to a file, and what the program does about it.
enum class FileNoticeKind : int {
    WriteFailed,                 // the file could not be written
    MacrosUnreadable,            // the macro file: the macro list is empty
    MacrosNotKeptAside,          // a damaged macro file could not be renamed: it is left as it is
    MacrosKeptAside,             // a damaged macro file was renamed to `kept`
    ProfileUnreadable,           // a profile file: the profile uses its defaults
    ProfileNotKeptAside,         // a damaged profile file could not be renamed
    ProfileKeptAside,            // a damaged profile file was renamed to `kept`
    SettingsTooLarge,            // a settings file read only up to its size limit
    SettingsUnreadable,          // a settings file: the defaults stand in
    ColoursUnreadable,           // the stored colours file
    BatteryHistoryUnreadable,    // the battery history: empty, the file left alone
    BatteryHistoryNotKeptAside,  // a damaged history could not be renamed: left alone
    BatteryHistoryKeptAside,     // a damaged history was renamed to `kept`: started afresh
};

inline constexpr int FileNoticeKindCount =
    static_cast<int>(FileNoticeKind::BatteryHistoryKeptAside) + 1;

struct FileNotice {
    FileNoticeKind kind = FileNoticeKind::WriteFailed;
    std::filesystem::path file{};
    // The system's reason (e.g. "Permission denied"); for SettingsTooLarge the size limit in
    // MiB.
    std::string detail{};
    std::filesystem::path kept{};  // where a damaged file now is (the *KeptAside kinds)
    int profile = 0;               // the profile of a profile file, from 0

    bool operator==(const FileNotice&) const = default;
};

// "cannot write '<file>': <reason>", printable.
std::string WriteFailureText(const FileError& error);
// The notice in English with printable, quoted file names: korvanectl's words.
std::string FileNoticeText(const FileNotice& notice);

class FileNotices {
public:
    // Ignores a notice that is already waiting.
    void add(FileNotice notice);
    // One notice per file that could not be written.
    void add(const SaveResult& result);

    bool empty() const { return notices_.empty(); }
    // The waiting notices in the order they came; none wait afterwards.
    std::vector<FileNotice> take();

private:
    std::vector<FileNotice> notices_;
};

}  // namespace korvane
