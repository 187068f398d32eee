// The two passes: the first lays out every line and defines the labels, the
// second encodes instructions and data once every label is known.

#include "tools/asm/assembler.h"

#include <map>
#include <optional>

#include "common/text_lines.h"
#include "machine/opcodes.h"
#include "tools/asm/data_directives.h"
#include "tools/asm/instruction_encoder.h"
#include "tools/asm/listing.h"
#include "tools/asm/operands.h"

namespace mmixasm {

namespace {

// Bytes an image may span from its origin; a LOC further away is an error.
constexpr int64_t MaxImage = 1 << 20;

// One source line. Parse fills the text fields and the opcode, Layout the address and the size of
// bytes, Encode their contents.
struct Statement {
    int line = 0;
    std::string text;       // as written, without the line end
    std::string label;      // before ":" (or the name of IS)
    std::string operation;  // upper case; empty for label and comment lines
    std::vector<std::string> operands;
    // -1 for directives and for lines without an operation; both passes use the sign to tell
    // instructions from the rest.
    int opcode = -1;
    int64_t address = 0;
    std::vector<uint8_t> bytes;
};

// Good for one Run only: statements and symbols pile up in the members, and the result is moved
// out at the end.
class Assembler {
  public:
    Assembly Run(std::string_view source) {
        std::vector<std::string_view> lines = common::SplitLines(source);
        // Line numbers start at 1; HasError relies on each line giving at most one statement.
        for (size_t i = 0; i < lines.size(); ++i) Parse(static_cast<int>(i + 1), lines[i]);
        Layout();
        // Runs even after errors in the earlier steps, so one call reports mistakes from all of
        // them. The errors therefore stand in order of step, not of line.
        Encode();
        if (result_.ok()) Finish();
        return std::move(result_);
    }

  private:
    void Error(const Statement& s, std::string message) {
        result_.errors.push_back({s.line, s.text, std::move(message)});
    }
    bool HasError(const Statement& s) const {
        for (const AsmError& e : result_.errors)
            if (e.line == s.line) return true;
        return false;
    }

    // [label:] [operation operands]   or   name IS expression
    void Parse(int line, std::string_view raw) {
        Statement s;
        s.line = line;
        s.text = std::string(raw);
        std::string_view code = raw.substr(0, std::min(raw.size(), CommentStart(raw)));
        code = Trim(code);
        size_t pos = 0;
        while (pos < code.size() && IsNameChar(code[pos])) ++pos;
        // The colon must follow the name directly. "loop: ADD $1,$2,3" gives the label "loop" and
        // leaves "ADD $1,$2,3" as the code. Testing pos > 0 first keeps code[0] from being read on
        // an empty line.
        if (pos > 0 && IsNameStart(code[0]) && pos < code.size() && code[pos] == ':') {
            s.label = std::string(code.substr(0, pos));
            code = Trim(code.substr(pos + 1));
        }
        size_t end = 0;
        while (end < code.size() && code[end] != ' ' && code[end] != '\t') ++end;
        std::string_view first = code.substr(0, end);
        std::string_view rest = Trim(code.substr(end));
        if (s.label.empty() && !first.empty()) {
            // name IS expression
            size_t isEnd = 0;
            while (isEnd < rest.size() && rest[isEnd] != ' ' && rest[isEnd] != '\t') ++isEnd;
            // Checked before any opcode lookup, so a name may be spelled like an operation. For
            // "size IS 8" the first word is the name, and the operands start after IS.
            if (Upper(rest.substr(0, isEnd)) == "IS") {
                bool name = IsNameStart(first[0]);
                for (char c : first) name = name && IsNameChar(c);
                if (!name) {
                    Error(s, "a name is expected before IS");
                    return;
                }
                s.label = std::string(first);
                s.operation = "IS";
                s.operands = SplitOperands(rest.substr(isEnd));
                statements_.push_back(std::move(s));
                return;
            }
        }
        s.operation = Upper(first);
        s.operands = SplitOperands(rest);
        // Blank, comment and label-only lines have no operation and skip the lookup, but are kept
        // as statements so that they reach the listing.
        if (!s.operation.empty() && !IsDirective(s.operation)) {
            s.opcode = mmix::FindOpcode(s.operation);
            if (s.opcode < 0) {
                // The line is dropped here: it takes no space, and a label on it is not defined.
                Error(s, "unknown operation " + s.operation);
                return;
            }
            if (!mmix::Realized(static_cast<uint8_t>(s.opcode))) {
                Error(s, "instruction is not realized: " + s.operation);
                return;
            }
        }
        statements_.push_back(std::move(s));
    }

    static bool IsDirective(const std::string& op) {
        return op == "LOC" || op == "ALIGN" || op == "IS" || IsDataDirective(op);
    }

    // During Layout this finds only names defined so far, during Encode all of them. That is why
    // instructions can refer to labels further down, while IS, LOC and ALIGN cannot.
    std::optional<Value> Lookup(std::string_view name) const {
        auto it = symbols_.find(std::string(name));
        if (it == symbols_.end()) return std::nullopt;
        return it->second;
    }

    void Define(const Statement& s, Value value) {
        // emplace leaves an existing entry alone, so the first definition keeps its value.
        if (!symbols_.emplace(s.label, value).second) Error(s, "duplicate name " + s.label);
    }

    // Pass 1: addresses, labels, IS and LOC.
    void Layout() {
        SymbolLookup lookup = [this](std::string_view n) { return Lookup(n); };
        int64_t here = 0;
        bool placed = false;  // whether any byte has been laid out
        for (Statement& s : statements_) {
            if (s.operation == "IS") {
                if (s.operands.size() != 1) {
                    Error(s, "IS takes one expression");
                    continue;
                }
                Evaluation e = Evaluate(s.operands[0], lookup, here);
                if (!e.ok()) {
                    Error(s, e.error);
                    continue;
                }
                Define(s, e.value);
                continue;
            }
            if (s.operation == "LOC") {
                Evaluation e = s.operands.size() == 1 ? Evaluate(s.operands[0], lookup, here)
                                                      : Evaluation{{}, "LOC takes one address"};
                // Each further check runs only while there is no error, so the first message is
                // the one reported.
                if (e.ok() && e.value.isRegister) e.error = "LOC takes an address";
                if (e.ok() && placed && Before(e.value.number, here))
                    e.error = "LOC moves backward";
                if (!e.ok()) {
                    Error(s, e.error);
                    continue;
                }
                // Execution goes on to the common part below with size 0, so a label on the LOC
                // line gets the new address.
                here = e.value.number;
            }
            if (s.operation == "ALIGN") {
                Evaluation e = s.operands.size() == 1 ? Evaluate(s.operands[0], lookup, here)
                                                      : Evaluation{{}, "ALIGN takes one number"};
                // Powers of two are not required, since AlignUp divides: ALIGN 3 at address 4
                // moves to 6.
                if (e.ok() && (e.value.isRegister || e.value.number < 1 || e.value.number > 256))
                    e.error = "ALIGN takes a number from 1 to 256";
                if (!e.ok()) {
                    Error(s, e.error);
                    continue;
                }
                if (!AlignWithin(s, here, e.value.number)) return;
            }
            int64_t size = 0;
            int64_t alignment = 1;
            if (s.opcode >= 0) {
                size = 4;
                alignment = 4;
            } else if (IsDataDirective(s.operation)) {
                // Size and alignment come from the operation and operands alone, without the
                // symbol table, because labels further down are still unknown.
                DataLayout layout = LayOutData(s.operation, s.operands);
                if (!layout.error.empty()) {
                    Error(s, layout.error);
                    continue;
                }
                size = layout.size;
                alignment = layout.alignment;
            }
            if (size > 0) {
                if (!AlignWithin(s, here, alignment)) return;
                // The origin is the address of the first byte laid out, after alignment, not that
                // of the first LOC. It has to be set before Offset is used in the size check that
                // follows.
                if (!placed) {
                    result_.origin = here;
                    placed = true;
                }
                // Compared unsigned: an address below the origin is far away too.
                if (size > MaxImage ||
                    static_cast<uint64_t>(Offset(here)) > static_cast<uint64_t>(MaxImage - size)) {
                    // The end may reach the limit exactly: 4 bytes at offset 1048572 fit, at
                    // 1048576 they do not. Testing the size first keeps MaxImage - size from going
                    // negative.
                    Error(s, "program too large");
                    return;
                }
            }
            // Taken after alignment: with one data byte at 0, a label on the next instruction's
            // line means 4, not 1.
            s.address = here;
            if (!s.label.empty()) Define(s, Value{false, here});
            // Added as unsigned, because addresses use all 64 bits and signed overflow is
            // undefined in C++.
            here = static_cast<int64_t>(static_cast<uint64_t>(here) + static_cast<uint64_t>(size));
            s.bytes.resize(static_cast<size_t>(size));
        }
        if (!placed) result_.origin = here;
    }

    // Pass 2: the bytes of every instruction and data line.
    void Encode() {
        SymbolLookup lookup = [this](std::string_view n) { return Lookup(n); };
        for (Statement& s : statements_) {
            // A line that already failed in Layout gets no second message.
            if (HasError(s)) continue;
            if (s.opcode >= 0) {
                Encoding e = EncodeInstruction(s.opcode, s.operands, s.address, lookup);
                if (!e.ok()) {
                    Error(s, e.error);
                    continue;
                }
                s.bytes.assign(e.bytes.begin(), e.bytes.end());
            } else if (IsDataDirective(s.operation)) {
                DataBytes d = EncodeData(s.operation, s.operands, s.address, lookup);
                if (!d.error.empty()) {
                    Error(s, d.error);
                    continue;
                }
                s.bytes = std::move(d.bytes);
            }
        }
    }

    // The image and the listing.
    void Finish() {
        int64_t end = 0;
        // Lines without bytes do not count, so a LOC or label after the last byte does not
        // lengthen the image.
        for (const Statement& s : statements_)
            if (!s.bytes.empty()) end = std::max(end, Offset(s.address) + Size(s));
        // Filled with zeros, which remain in the gaps left by LOC and alignment. The length is
        // rounded up to whole groups of 4: an end at 6 gives 8 bytes.
        result_.bytes.assign(static_cast<size_t>(AlignUp(end, 4)), 0);
        ListingWriter listing(result_.origin);
        for (const Statement& s : statements_) {
            for (size_t i = 0; i < s.bytes.size(); ++i)
                result_.bytes[static_cast<size_t>(Offset(s.address)) + i] = s.bytes[i];
            // The name of an IS line holds a value, not a place, so such a line does not show an
            // address.
            bool shows = !s.bytes.empty() || (!s.label.empty() && s.operation != "IS");
            listing.Add(shows, s.address, s.bytes, s.text);
        }
        result_.listing = listing.Lines();
    }

    static int64_t Size(const Statement& s) { return static_cast<int64_t>(s.bytes.size()); }

    // Addresses compare as unsigned bit patterns relative to the origin.
    int64_t Offset(int64_t address) const {
        return static_cast<int64_t>(static_cast<uint64_t>(address) -
                                    static_cast<uint64_t>(result_.origin));
    }
    static bool Before(int64_t a, int64_t b) {
        // Signed comparison would put addresses with the top bit set before all the others.
        return static_cast<uint64_t>(a) < static_cast<uint64_t>(b);
    }
    // Moves here up to a multiple of alignment; an alignment that would wrap
    // around to address 0 is refused, it would lay bytes over earlier ones.
    bool AlignWithin(const Statement& s, int64_t& here, int64_t alignment) {
        int64_t aligned = AlignUp(here, alignment);
        // At 0xFFFFFFFFFFFFFFFD, aligning to 4 adds 3 and wraps to 0, which is before the old
        // address and is caught here.
        if (Before(aligned, here)) {
            Error(s, "address beyond the end of memory");
            return false;
        }
        here = aligned;
        return true;
    }
    static int64_t AlignUp(int64_t value, int64_t alignment) {
        uint64_t v = static_cast<uint64_t>(value), a = static_cast<uint64_t>(alignment);
        // For 4: 5 gives (5 + 3) / 4 * 4 = 8, while 8 gives 11 / 4 * 4 = 8 and stays. The
        // alignment must not be 0.
        return static_cast<int64_t>((v + a - 1) / a * a);
    }

    std::vector<Statement> statements_;
    std::map<std::string, Value> symbols_;
    Assembly result_;
};

}  // namespace

Assembly Assemble(std::string_view source) {
    // A fresh Assembler for each call, so no names or errors carry over from one source to the
    // next.
    return Assembler().Run(source);
}

std::string ErrorText(const AsmError& error) {
    return "line " + std::to_string(error.line) + ": " + error.message + ": " + error.text;
}

}  // namespace mmixasm
