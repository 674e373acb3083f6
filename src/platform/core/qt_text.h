#pragma once
// The logic libraries' UTF-16 text as a Qt string.

#include <QString>
#include <string_view>

namespace korvane {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace korvane
