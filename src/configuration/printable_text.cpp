#include "configuration/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace korvane {

namespace {

// The length of the UTF-8 sequence starting at `at` and its code point; 0 when the bytes
// there are no valid sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string Escape(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Appends one character (or one stray byte) at `at`, escaped when needed; returns its length.
std::size_t AppendPrintable(std::string& out, std::string_view text, std::size_t at) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, at, c);
    if (length == 0) {
        out += Escape("\\x%02X", static_cast<unsigned char>(text[at]));
        return 1;
    }
    if (!IsControl(c)) {
        out.append(text.substr(at, length));
    } else if (c < 0x80) {
        out += Escape("\\x%02X", static_cast<unsigned>(c));
    } else {
        out += Escape("\\u%04X", static_cast<unsigned>(c));
    }
    return length;
}

}  // namespace

std::string PrintableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) at += AppendPrintable(out, utf8, at);
    return out;
}

std::string QuoteForMessage(std::string_view utf8, std::size_t maxChars) {
    std::string out = "'";
    std::size_t at = 0;
    for (std::size_t chars = 0; at < utf8.size() && chars < maxChars; ++chars) {
        at += AppendPrintable(out, utf8, at);
    }
    out += at < utf8.size() ? "'..." : "'";
    return out;
}

std::string QuotedPath(const std::filesystem::path& path) {
    return "'" + PrintableText(path.string()) + "'";
}

}  // namespace korvane
