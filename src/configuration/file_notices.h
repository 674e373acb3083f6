#pragma once
// What the user should hear about the program's files: a file that could not be read, a
// damaged file kept aside, a write that failed. The program shows them; each is kept once.

#include <string>
#include <vector>

#include "files/file_error.h"

namespace korvane {

// "cannot write '<file>': <reason>", printable.
std::string WriteFailureText(const FileError& error);

class FileNotices {
public:
    // Ignores a message that is already waiting.
    void add(std::string message);
    // One message per file that could not be written.
    void add(const SaveResult& result);

    bool empty() const { return messages_.empty(); }
    // The waiting messages in the order they came; none wait afterwards.
    std::vector<std::string> take();

private:
    std::vector<std::string> messages_;
};

}  // namespace korvane
