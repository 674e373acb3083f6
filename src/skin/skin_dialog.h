#pragma once
// Results of the skinned message dialogs and the element names that end them.

#include <optional>
#include <string_view>

namespace korvane {

// The values are the modal results the dialogs have always given.
enum class DialogResult { Ok = 1, Cancel = 2 };

// The result a click on the named dialog element gives, or none for decoration.
std::optional<DialogResult> DialogResultForElement(std::string_view name);

}  // namespace korvane
