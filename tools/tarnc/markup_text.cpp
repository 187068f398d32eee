/*
 * Turns program text into strings that can be placed in XML, JSON and CSV reports. Each of the
 * three formats first passes its bytes through Utf8Text, so the quoting code sees UTF-8 only.
 * Quoting then works byte by byte, which is sound because the characters it looks for are ASCII
 * and never occur inside a longer UTF-8 sequence.
 */
#include "tools/tarnc/markup_text.h"

#include <cstdio>

#include "compiler/source_text.h"

namespace tarnc {

namespace {
constexpr const char* ReplacementCharacter = "\xEF\xBF\xBD";
}

std::string Utf8Text(std::string_view bytes) {
    // One sequence that is not complete sends the whole text, not just the rest, through the
    // conversion, so a result never mixes two readings. The bytes C3 A9 pass unchanged as one
    // character, while a lone E9 is converted to C3 A9.
    for (std::string_view rest = bytes; !rest.empty();) {
        const pascal::Utf8Sequence sequence = pascal::ReadUtf8Sequence(rest);
        if (sequence.status != pascal::SequenceStatus::Complete)
            return pascal::EncodeText(pascal::FromMachineText(bytes), pascal::TextEncoding::Utf8);
        rest.remove_prefix(sequence.length);
    }
    return std::string(bytes);
}

std::string XmlText(std::string_view bytes) {
    std::string text;
    for (char c : Utf8Text(bytes)) {
        switch (c) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            case '"': text += "&quot;"; break;
            case '\'': text += "&apos;"; break;
            // Tab and line ends are written as references because an XML parser turns the bare
            // characters into spaces inside attribute values.
            case '\t': text += "&#9;"; break;
            case '\n': text += "&#10;"; break;
            case '\r': text += "&#13;"; break;
            default:
                // The cast matters where char is signed: the bytes of a multi-byte character would
                // be negative there and would be taken for control characters.
                if (static_cast<unsigned char>(c) < 0x20)
                    text += ReplacementCharacter;
                else
                    text += c;
        }
    }
    return text;
}

std::string JsonString(std::string_view bytes) {
    std::string text = "\"";
    for (char c : Utf8Text(bytes)) {
        switch (c) {
            case '"': text += "\\\""; break;
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\t': text += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    text += escape;
                } else {
                    text += c;
                }
        }
    }
    return text + "\"";
}

std::string CsvField(std::string_view bytes) {
    const std::string text = Utf8Text(bytes);
    // A field without any of these characters needs no quotes and is returned as it is; an empty
    // field stays empty.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // The extra quote goes in front of the one being copied, so a"b comes out as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace tarnc
