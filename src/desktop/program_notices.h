#pragma once
// Which notices the user sees in the tray, besides the battery's: a receiver that is there but
// cannot be used, a report-rate follow-up the mouse did not take, the files an apply could not
// write, and files that could not be read or were damaged and kept aside, each told once. The
// main window reports the applies it asks for itself; these are the ones nobody waits for (an
// arrival's, a resume's), and the write failures of every apply.

#include <functional>
#include <string>
#include <vector>

#include "configuration/file_notices.h"
#include "device/apply_result.h"
#include "device/connection.h"
#include "files/file_error.h"
#include "ui/language_lists.h"

namespace korvane {

class ProgramNotices {
public:
    using Show = std::function<void(const std::string& text)>;

    // `files` are the keepers of file notices (the configuration, the macros, the custom
    // colours, the battery history); they outlive this.
    ProgramNotices(Language language, std::vector<FileNotices*> files, Show show);

    void OnConnectionState(ConnectionState state);
    // After every send; `lastSave` is what the last apply could not write.
    void OnSendFinished(SendKind kind, ApplyResult result, const SaveResult& lastSave);
    // Tells the file notices not told yet.
    void TellFileNotices();

private:
    Language language_;
    std::vector<FileNotices*> files_;
    Show show_;
};

}  // namespace korvane
