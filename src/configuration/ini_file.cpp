/*
 * Holds an ini file as its lines and answers every lookup by scanning them: a section runs from
 * its header to the next header line, and names match without regard to case with the first match
 * winning. The constructor reads the file once. writeString edits the in-memory lines, then
 * rewrites the whole file through ReplaceFile, so comments, blank lines and key order survive, and
 * it refuses any file that was not read whole.
 */
#include "configuration/ini_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <unordered_map>

#include "files/read_file.h"
#include "files/replace_file.h"

namespace korvane {

namespace {

// Only space, tab and carriage return count as blanks, so a stray CR never becomes part of a name
// or value.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Lengths are compared first, so std::equal never reads past b; case folding works byte by byte
// through std::tolower.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "[name]" gives name; any other line gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // A line of just [ is rejected, and text after the first ] is ignored, so [Main] ; note names
    // Main.
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

// Key and value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    if (IsComment(line) || SectionName(line)) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // Only the first = splits, so path=a=b gives key path and value a=b.
    const auto key = Trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return std::pair{key, Trim(line.substr(eq + 1))};
}

// A value wrapped in one pair of matching quotes loses them.
std::string_view Unquoted(std::string_view value) {
    // Both ends must be the same quote character: 'x" keeps its quotes, and a one-character value
    // is left as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    const FileContent file = ReadFile(path_, MaxIniSize);
    if (file.state == FileContent::State::Unreadable) readProblem_ = file.reason;
    // Content that was not read leaves exists_ false and no lines; an unreadable file also keeps
    // its reason, which makes writeString refuse it.
    if (!file.read()) return;
    exists_ = true;
    std::string text(file.bytes.begin(), file.bytes.end());
    if (text.size() > MaxIniSize) {
        // Only whole lines count; the cut one is not read.
        readProblem_ = "larger than " + std::to_string(MaxIniSize / (1024 * 1024)) + " MiB";
        partlyRead_ = true;
        // Cuts after the last newline within the first MaxIniSize bytes; with no newline there,
        // rfind gives npos, and npos + 1 wraps to 0, which erases everything.
        text.erase(text.rfind('\n', MaxIniSize - 1) + 1);
    }
    // A UTF-8 byte order mark is dropped so the first header is still recognised; because writes
    // rebuild from lines_, it is not written back.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i]);
        if (name && EqualsIgnoringCase(*name, section)) return i;
    }
    return std::string::npos;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i])) ++i;
    return i;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
    const auto end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        auto kv = KeyValue(lines_[i]);
        if (kv && EqualsIgnoringCase(kv->first, key)) return i;
    }
    return std::string::npos;
}

bool IniFile::hasSection(std::string_view section) const {
    return findSection(section) != std::string::npos;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const auto header = findSection(section);
    if (header == std::string::npos) return std::string(fallback);
    const auto line = findKey(header, key);
    if (line == std::string::npos) return std::string(fallback);
    return std::string(Unquoted(KeyValue(lines_[line])->second));
}

std::vector<std::pair<std::string, std::string>> IniFile::readSectionValues(
    std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto header = findSection(section);
    if (header == std::string::npos) return entries;
    // The first line of each key, by its name in lower case.
    std::unordered_map<std::string, std::size_t> first;
    const auto end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto kv = KeyValue(lines_[i]);
        if (!kv) continue;
        std::string folded(kv->first);
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // try_emplace keeps the first index for each folded name: a later Speed after speed is
        // listed under its own spelling but with the first value, as readString would give.
        const auto [at, added] = first.try_emplace(std::move(folded), entries.size());
        entries.emplace_back(std::string(kv->first), added ? std::string(Unquoted(kv->second))
                                                           : entries[at->second].second);
    }
    return entries;
}

std::vector<std::string> IniFile::readSection(std::string_view section) const {
    std::vector<std::string> keys;
    const auto header = findSection(section);
    if (header == std::string::npos) return keys;
    const auto end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (auto kv = KeyValue(lines_[i])) keys.emplace_back(kv->first);
    }
    return keys;
}

SaveResult IniFile::writeString(std::string_view section, std::string_view key,
                                std::string_view value) {
    // Refuses before touching lines_, so the in-memory lines stay as they were read.
    if (!readProblem_.empty()) {
        return SaveResult::Failed(path_, "it was not read whole (" + readProblem_ +
                                             "), and writing it would lose the rest");
    }
    std::string line = std::string(key) + "=" + std::string(value);
    auto header = findSection(section);
    if (header == std::string::npos) {
        // A blank line separates the new section from a non-blank last line.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
    } else if (auto at = findKey(header, key); at != std::string::npos) {
        lines_[at] = std::move(line);
    } else {
        // After the section's last non-blank line, so blank separators stay where they are.
        auto insertAt = sectionEnd(header);
        while (insertAt > header + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
    }
    std::string text;
    for (const auto& l : lines_) text += l + "\n";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    SaveResult saved = ReplaceFile(path_, std::span(data, text.size()));
    // Once written, the file counts as existing even if it was missing when read.
    if (saved) exists_ = true;
    return saved;
}

}  // namespace korvane
