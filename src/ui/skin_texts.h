#pragma once
// The texts of the skins' pictures that the program draws itself, in the four languages: the
// skins' text files name each by its English text, and the window draws it in the language the
// program speaks.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "skin/painted_texts.h"
#include "ui/language_lists.h"

namespace korvane {

// English, Simplified Chinese, Traditional Chinese, German: the order of `Language`.
using SkinTextEntry = std::array<std::u16string_view, 4>;

std::span<const SkinTextEntry> SkinTextTable();

// Whether the table has the English text.
bool HasSkinText(std::u16string_view english);

// The text in the language; empty for an English text the table does not have.
std::u16string_view SkinText(Language language, std::u16string_view english);

// The table in one language, for the skins' windows.
class SkinTextsIn : public SkinTexts {
public:
    explicit SkinTextsIn(Language language) : language_(language) {}
    std::u16string Text(std::string_view key) const override;

private:
    Language language_;
};

}  // namespace korvane
