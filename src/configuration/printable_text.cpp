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
    // Leads C0 and C1 are rejected outright, because they could only start overlong two-byte
    // forms.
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
    // Overlong forms are rejected by the smallest code point each length may carry: E0 80 80
    // decodes to 0, which is below 0x800, so it fails; F4 90 80 80 exceeds 0x10FFFF and fails too.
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

// Letters of the right-to-left scripts (Hebrew, Arabic, Syriac, Thaana, N'Ko and their
// neighbours, their presentation forms, and those beyond the first plane) and the
// right-to-left mark.
bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || c == 0x200F || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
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
    // A byte that starts no valid sequence is escaped on its own and the walk resumes at the next
    // byte, so one bad byte never swallows the valid text after it.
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

std::u16string PrintableName(std::u16string_view name) {
    std::u16string out;
    bool rightToLeft = false;
    const auto escape = [&out](const char* format, unsigned value) {
        for (const char c : Escape(format, value)) out.push_back(static_cast<char16_t>(c));
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high surrogate followed by a low one is a single character: D83A DD00 gives 0x1E900, a
        // right-to-left letter, so both units are kept and the loop skips the second.
        if (high && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((unit - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            rightToLeft = rightToLeft || IsRightToLeft(c);
            out.append(name.substr(i++, 2));
        } else if (high || low) {
            escape("\\u%04X", unit);
        } else if (IsControl(unit)) {
            escape(unit < 0x80 ? "\\x%02X" : "\\u%04X", unit);
        } else {
            rightToLeft = rightToLeft || IsRightToLeft(unit);
            out.push_back(unit);
        }
    }
    // The whole name is isolated once rather than letter by letter, which keeps the surrounding
    // text in order.
    if (rightToLeft) out = u"\u2068" + out + u"\u2069";
    return out;
}

std::string QuoteForMessage(std::string_view utf8, std::size_t maxChars) {
    std::string out = "'";
    std::size_t at = 0;
    // maxChars counts characters, and an undecodable byte counts as one; a 50-character value with
    // the default of 40 ends in "'...".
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
