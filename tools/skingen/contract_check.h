#pragma once
// Checks the skin tables against the element names the program looks up, before anything is
// written.

#include <vector>

#include "skin_spec.h"

namespace skingen {

// Throws std::runtime_error naming the first problem: a skin file of the program without a
// table, a required element missing, an element outside its picture, a name used twice or
// holding a comma, or a page that does not have the size of the frame's page position.
void checkContract(const std::vector<SkinSpec>& skins);

}  // namespace skingen
