#pragma once
// The sensitivity page's help line: which pointer settings an apply gives the desktop.

#include <string>

#include "pointer/desktop_pointer.h"
#include "ui/language_lists.h"

namespace korvane {

std::u16string PointerNoteText(Language language, bool enabled,
                               const AcceptedPointerSettings& accepted);

}  // namespace korvane
