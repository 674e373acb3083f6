#pragma once
// Results of the skinned message dialogs and the element names that end them.

#include <string_view>

namespace korvane {

constexpr int DialogResultOk = 1;
constexpr int DialogResultCancel = 2;

// The result a click on the named dialog element gives, or 0 for decoration.
int DialogResultForElement(std::string_view name);

}  // namespace korvane
