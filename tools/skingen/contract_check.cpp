/*
 * Validates the skin tables before anything is written and throws std::runtime_error, prefixed
 * with the skin file, for the first problem found. checkContract first checks every table's own
 * elements: names must be non-empty, free of commas and unique, and each rectangle must be
 * non-empty and inside the picture. It then walks the program's list of skin files, finds each
 * file's table by name, and checks that table's required names, page size and window flag. Tables
 * that have no entry in that list get only the first pass.
 */
#include "contract_check.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "frame_geometry.h"
#include "ui/skin_names.h"

namespace skingen {

namespace contract = korvane::skin_names;
namespace {

void fail(const std::string& file, const std::string& what) {
    throw std::runtime_error(file + ": " + what);
}

const SkinSpec& findSkin(const std::vector<SkinSpec>& skins, std::string_view file) {
    const auto it = std::find_if(skins.begin(), skins.end(),
                                 [file](const SkinSpec& s) { return s.file == file; });
    if (it == skins.end()) {
        fail(std::string(file), "no table for this skin file");
    }
    return *it;
}

// The picture rectangle starts at (0, 0) and has the skin's size, and each element must lie fully
// inside it. For example, a 10-wide element at x 895 in a 900-wide window reaches x 904 and fails.
void checkElements(const SkinSpec& spec) {
    std::set<std::string> seen;
    const QRect picture(QPoint(0, 0), spec.size);
    for (const Element& e : spec.elements) {
        if (e.name.empty() || e.name.find(',') != std::string::npos) {
            fail(spec.file, "element name '" + e.name + "' is empty or holds a comma");
        }
        if (!seen.insert(e.name).second) {
            fail(spec.file, "element '" + e.name + "' appears twice");
        }
        if (e.rect.isEmpty() || !picture.contains(e.rect)) {
            fail(spec.file, "element '" + e.name + "' lies outside the picture");
        }
    }
}

}  // namespace

void checkContract(const std::vector<SkinSpec>& skins) {
    for (const SkinSpec& spec : skins) {
        checkElements(spec);
    }
    for (const contract::SkinFile& file : contract::SkinFiles()) {
        const SkinSpec& spec = findSkin(skins, file.file);
        for (const contract::Names& names : file.required) {
            for (std::string_view name : names) {
                const bool present =
                    std::any_of(spec.elements.begin(), spec.elements.end(),
                                [name](const Element& e) { return e.name == name; });
                if (!present) {
                    fail(spec.file, "required element '" + std::string(name) + "' is missing");
                }
            }
        }
        // Only files with the Page role are tied to the page size. The window flag must match the
        // Window role in both directions, so a window table without the flag fails just as a
        // non-window table with it does.
        if (file.role == contract::SkinRole::Page && spec.size != geometry::Page) {
            fail(spec.file, "a page must have the size of the page position");
        }
        if ((file.role == contract::SkinRole::Window) != spec.window) {
            fail(spec.file, "window outline does not match the skin's role");
        }
    }
}

}  // namespace skingen
