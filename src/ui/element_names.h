#pragma once
// The name table: how a screen reader names the elements of every skin window, in the active
// language. Names come from the language lists where a line fits, otherwise from this table's
// own four-language texts; an element with a caption is named by what it shows, and a dialog's
// buttons by what its pictures show on them.

#include <string_view>

#include "skin/element_access.h"
#include "ui/language_lists.h"

namespace korvane {

class ElementNames : public ElementNamer {
public:
    explicit ElementNames(Language language) : language_(language) {}

    ElementDescription Describe(const TSkin& skin, const TSkinButton& element) const override;
    std::u16string WindowMessage(std::string_view skinFile) const override;

private:
    Language language_;
};

// Whether the table has an entry for the element name.
bool HasElementName(std::string_view element);

}  // namespace korvane
