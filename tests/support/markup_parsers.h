/*
 * Parses by recursive descent over a view of the caller's text. The static Parse of each reader is
 * the way in: it builds a private reader, whose one cursor at_ moves forward through the text as
 * Value or Element calls itself for nested parts. Those methods fill a node handed in by the
 * caller and return false on a mismatch; the false passes up to Parse, which drops the half-built
 * tree and returns nullopt. The finished tree holds its own strings, so it may outlive the text.
 */
#pragma once
// Small strict readers of JSON and XML for the tests of reports that other
// programs read: a text that is not well-formed gives nothing, a
// well-formed one a tree the test can look into.

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mmix::test {

// Moves `at` over the blanks, tabs and line ends of XML and JSON.
inline void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && std::string_view(" \t\r\n").find(text[at]) != std::string_view::npos)
        ++at;
}

// ---- JSON ----------------------------------------------------------------------

struct JsonValue {
    // Tells which of the fields below holds the value; the others keep their defaults.
    enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> array;
    // Sorted by key, so the order of the members in the text is not kept.
    std::map<std::string, JsonValue> object;

    // Both lookups go through at(), so a missing key, an index past the end or a value of another
    // kind throws std::out_of_range and nothing is inserted.
    const JsonValue& operator[](const std::string& key) const { return object.at(key); }
    const JsonValue& operator[](size_t i) const { return array.at(i); }
};

class JsonReader {
  public:
    static std::optional<JsonValue> Parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue value;
        if (!reader.Value(value)) return std::nullopt;
        reader.Blanks();
        // Anything but blanks after the first value refuses the text: "1 2" stops at 2 of 3
        // characters.
        if (reader.at_ != text.size()) return std::nullopt;
        return value;
    }

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void Blanks() { SkipBlanks(text_, at_); }
    // Skips blanks even when the character then does not match; at_ passes c only on a match.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    // Leaves at_ alone on a mismatch, so Value can try one word after another. What follows the
    // word is left to the caller: "nullx" stops at 4 of 5 characters and Parse refuses it.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // The cast keeps bytes from 0x80 up, as in UTF-8, from counting as negative where char
            // is signed; they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            const std::string_view simple = "\"\\/bfnrt";
            // Matches `simple` position by position: 'n' is at index 5 there, and index 5 here is
            // the line feed. A change to one string needs the same change in the other.
            const std::string_view meant = "\"\\/\b\f\n\r\t";
            if (size_t k = simple.find(e); k != std::string_view::npos) {
                out += meant[k];
            } else if (e == 'u' && at_ + 4 <= text_.size() &&
                       text_.substr(at_, 4).find_first_not_of("0123456789abcdefABCDEF") ==
                           std::string_view::npos) {
                const unsigned code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                at_ += 4;
                if (code >= 0x80) return false;  // the reports escape control characters only
                out += static_cast<char>(code);
            } else {
                return false;
            }
        }
        return false;
    }
    bool Number(double& out) {
        const size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const size_t digits = at_;
        while (at_ < text_.size() &&
               std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos)
            ++at_;
        // Also where an unknown word ends up: "nul" matches no word in Value, and 'n' is no number
        // character, so nothing was read.
        if (at_ == digits) return false;
        out = std::stod(std::string(text_.substr(start, at_ - start)));
        return true;
    }
    // Expects a freshly made v: "false" sets only the kind and relies on the default of boolean,
    // and items are added to whatever v holds.
    bool Value(JsonValue& v) {
        Blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        using K = JsonValue::Kind;
        if (c == '{') {
            ++at_;
            v.kind = K::Object;
            if (Take('}')) return true;
            do {
                std::string key;
                JsonValue item;
                // A key must follow each comma, so {"a":1,} fails at the closing brace.
                if (!String(key) || !Take(':') || !Value(item)) return false;
                // emplace does not replace an existing key, so a repeated key refuses the text.
                if (!v.object.emplace(key, std::move(item)).second) return false;
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            ++at_;
            v.kind = K::Array;
            if (Take(']')) return true;
            do {
                if (!Value(v.array.emplace_back())) return false;
            } while (Take(','));
            return Take(']');
        }
        if (c == '"') return v.kind = K::String, String(v.string);
        if (Word("true")) return v.kind = K::Boolean, v.boolean = true, true;
        if (Word("false")) return v.kind = K::Boolean, true;
        if (Word("null")) return v.kind = K::Null, true;
        return v.kind = K::Number, Number(v.number);
    }

    std::string_view text_;
    size_t at_ = 0;
};

// ---- XML -----------------------------------------------------------------------

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text;  // the character data directly inside, references resolved

    // Looks at direct children only, in document order. The pointers lead into `children` and are
    // valid only while this element lives and that vector is unchanged.
    std::vector<const XmlElement*> All(const std::string& childName) const {
        std::vector<const XmlElement*> found;
        for (const XmlElement& c : children)
            if (c.name == childName) found.push_back(&c);
        return found;
    }
};

// Elements, attributes in quotes, character and the five named references,
// comments and an XML declaration; one root element.
class XmlReader {
  public:
    static std::optional<XmlElement> Parse(std::string_view text) {
        XmlReader reader(text);
        // Tested before any blanks are skipped, so a declaration counts only at the very start;
        // its content is not examined.
        if (reader.text_.substr(0, 5) == "<?xml") {
            const size_t end = text.find("?>");
            if (end == std::string_view::npos) return std::nullopt;
            reader.at_ = end + 2;
        }
        reader.Misc();
        XmlElement root;
        if (!reader.Element(root)) return std::nullopt;
        reader.Misc();
        if (reader.at_ != text.size()) return std::nullopt;
        return root;
    }

  private:
    explicit XmlReader(std::string_view text) : text_(text) {}

    static bool NameCharacter(char c) {
        // isalnum is undefined for negative values, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
               c == '.';
    }
    void Blanks() { SkipBlanks(text_, at_); }
    void Misc() {
        for (;;) {
            Blanks();
            if (text_.substr(at_, 4) != "<!--") return;
            const size_t end = text_.find("-->", at_);
            at_ = end == std::string_view::npos ? text_.size() + 1 : end + 3;
        }
    }
    bool Name(std::string& out) {
        const size_t start = at_;
        while (at_ < text_.size() && NameCharacter(text_[at_])) ++at_;
        out = std::string(text_.substr(start, at_ - start));
        return !out.empty() && !std::isdigit(static_cast<unsigned char>(out[0]));
    }
    // Text up to `stop`, with references resolved; '<' and a bare '&' refused.
    bool CharacterData(char stop, std::string& out) {
        // Stops in front of `stop` without taking it, and also returns true at the end of the
        // text, so callers must check at_ before they go on.
        while (at_ < text_.size() && text_[at_] != stop) {
            const char c = text_[at_];
            if (c == '<' && stop != '<') return false;
            if (c != '&') {
                out += c;
                ++at_;
                continue;
            }
            const size_t end = text_.find(';', at_);
            if (end == std::string_view::npos) return false;
            // The part between '&' and ';': "&#x41;" gives "#x41", whose digits "41" are read as
            // hex 65, an 'A'.
            const std::string_view ref = text_.substr(at_ + 1, end - at_ - 1);
            static const std::map<std::string_view, char> named = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            if (auto it = named.find(ref); it != named.end()) {
                out += it->second;
            } else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const std::string digits(ref.substr(hex ? 2 : 1));
                if (digits.empty() ||
                    digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                        std::string::npos)
                    return false;
                const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
                // Of the control characters only tab, line feed and carriage return pass.
                if (code < 0x20 && code != 9 && code != 10 && code != 13) return false;
                if (code >= 0x80) return false;  // the reports write such characters as UTF-8
                out += static_cast<char>(code);
            } else {
                return false;
            }
            at_ = end + 1;
        }
        return true;
    }
    // Needs at_ on the '<' itself, since no blanks are skipped first; on success at_ is just past
    // the element's end.
    bool Element(XmlElement& e) {
        if (at_ >= text_.size() || text_[at_] != '<') return false;
        ++at_;
        if (!Name(e.name)) return false;
        for (;;) {
            Blanks();
            if (text_.substr(at_, 2) == "/>") return at_ += 2, true;
            if (at_ < text_.size() && text_[at_] == '>') break;
            std::string name, value;
            if (!Name(name)) return false;
            Blanks();
            if (at_ >= text_.size() || text_[at_++] != '=') return false;
            Blanks();
            if (at_ >= text_.size() || text_[at_] != '"') return false;
            ++at_;
            if (!CharacterData('"', value) || at_ >= text_.size()) return false;
            ++at_;
            // A repeated attribute name refuses the text.
            if (!e.attributes.emplace(name, value).second) return false;
        }
        ++at_;
        for (;;) {
            // Appends to the same string after each child, so <a>x<b/>y</a> gives a the text "xy".
            if (!CharacterData('<', e.text) || at_ >= text_.size()) return false;
            if (text_.substr(at_, 4) == "<!--") {
                Misc();
                continue;
            }
            if (text_.substr(at_, 2) == "</") {
                at_ += 2;
                std::string closing;
                // Closing names must match the innermost open element, so <a><b></a></b> is
                // refused.
                if (!Name(closing) || closing != e.name) return false;
                Blanks();
                return at_ < text_.size() && text_[at_++] == '>';
            }
            // Other markup such as <![CDATA[ is refused here, because '!' cannot begin a name.
            if (!Element(e.children.emplace_back())) return false;
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace mmix::test
