#pragma once
// The user's own colours of the colour page, shared by all profiles, and the text file that
// keeps them: sixteen lines "ColorA=" to "ColorP=" with the colour in hexadecimal (0x00BBGGRR,
// at least six digits), each ending in CR LF; an empty slot is written as FFFFFFFF. The page
// shows the first nine slots.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "configuration/file_notices.h"
#include "files/file_error.h"
#include "skin/colour.h"

namespace korvane {

inline constexpr int CustomColourSlots = 16;
inline constexpr int ShownCustomColours = 9;
inline constexpr std::int32_t EmptyCustomColour = -1;

class CustomColours {
public:
    // All slots empty until Load.
    explicit CustomColours(std::filesystem::path file);

    // Reads the file. A missing file, a line that does not carry its own slot's key with a
    // colour, a line cut by the reading limit and the slots without a line are empty. A file
    // that exists but cannot be read leaves a notice. Nothing is written.
    void Load();
    // Replaces the file with the sixteen slots; the old content stays when that fails.
    [[nodiscard]] SaveResult Save() const;

    // Slot 0 to 15 (others are ignored): a colour, or EmptyCustomColour (any negative value).
    void Set(int slot, std::int32_t value);
    // The stored value, EmptyCustomColour for an empty slot or one outside 0 to 15.
    std::int32_t value(int slot) const;
    // The slot's colour; black (0) for an empty slot or one outside 0 to 15.
    TColor Colour(int slot) const;
    // The first shown slot holding `colour`, or -1.
    int Find(TColor colour) const;
    // The first empty shown slot, or -1.
    int FreeSlot() const;
    // The file's content as Save writes it.
    std::string Text() const;

    const std::filesystem::path& file() const { return file_; }
    FileNotices notices;

private:
    std::filesystem::path file_;
    std::array<std::int32_t, CustomColourSlots> slots_;
};

}  // namespace korvane
