#pragma once
// Ini files the program reads: skin description files and the factory settings.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "render.h"
#include "skin_spec.h"

namespace skingen {

// Picture file names of a skin, relative to the skin folder, in the order Normal, Over,
// Down, Disable, then the mask.
std::vector<std::string> pictureFiles(const SkinSpec& spec);

// The skin description file: section SCREEN with the pictures, section BUTTONPOS with one
// key per element in table order. Throws std::runtime_error when it cannot be written.
void writeSkinDescription(const std::filesystem::path& path, const SkinSpec& spec);

// The name of the text file of a description file or picture: its name with ".texts" for
// its extension ("skin_config.texts" for "skin_config.ini", "VX14_Hint.texts" for
// "VX14_Hint.jpg").
std::string paintedTextsFile(const std::string& file);

// The texts the pictures leave to the program, one a line in the format docs/skins.md gives.
void writePaintedTexts(const std::filesystem::path& path, const std::vector<StateText>& texts);

// An ini file of one section with keys in the given order.
void writeIniSection(const std::filesystem::path& path, const std::string& section,
                     const std::vector<std::pair<std::string, std::string>>& keys);

}  // namespace skingen
