/*
 * Writes a run as text, one line for each recorded step, until a limit is reached. TraceWriter
 * makes itself the machine's recorder when it is constructed; Recorded then turns each step into a
 * line with TraceLine and collects the lines in a buffer that is written in blocks. Machine and
 * stream are held by reference and must outlive the writer. Finish has to be called after the run,
 * because the destructor detaches the recorder but does not write what is still buffered.
 */
#include "tools/tarnc/trace.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "common/joined_text.h"
#include "machine/hex_text.h"

namespace tarnc {

namespace {

using common::Join;

constexpr int StepWidth = 7;
constexpr size_t AssemblerWidth = 26;
// 65536 characters. The buffer is tested after a line is added, so a block can be longer than this
// by part of a line.
constexpr size_t FlushSize = 1 << 16;
constexpr const char* ChangeSeparator = "  ";

std::string Hex2(uint8_t byte) {
    return mmix::HexText(byte, 1, mmix::KeepZeros);
}

// An address as the listings show main RAM addresses, four digits at least:
// 00E0, 03FE; the other blocks' in full, EE00 0000 0000 0120.
std::string AddressText(int64_t address) {
    std::string text = mmix::HexText(static_cast<uint64_t>(address), 8, mmix::DropZeros);
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return text;
}

// Bytes in the order of their addresses, in groups of four digits counted
// from the last byte, as HexText writes a value of that many bytes.
std::string BytesText(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Counting from the end puts the short group first: the three bytes 01 02 03 become 01
        // 0203.
        if (i > 0 && (bytes.size() - i) % 2 == 0) text += ' ';
        text += Hex2(bytes[i]);
    }
    return text;
}

// The bytes stored, by address, each run of neighbouring addresses as one
// change.
std::vector<std::string> MemoryChanges(mmix::StoreLog stored) {
    // The sort must be stable: stores to one address keep the order in which they were made, and
    // the loop below relies on the last one being the newest. Comparing unsigned puts addresses
    // with the top bit set after the low ones instead of before them.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const mmix::StoredByte& a, const mmix::StoredByte& b) {
                         return static_cast<uint64_t>(a.Address) < static_cast<uint64_t>(b.Address);
                     });
    std::vector<std::string> changes;
    // Each pass takes one run of addresses and goes on at the first byte outside it. Stores of 01
    // to 0100, 02 to 0101 and then 03 to 0100 give the one change M[0100..0101] = 0302.
    for (size_t first = 0; first < stored.size();) {
        std::vector<uint8_t> values{stored[first].New};
        size_t next = first + 1;
        auto last = static_cast<uint64_t>(stored[first].Address);
        for (; next < stored.size(); ++next) {
            const auto address = static_cast<uint64_t>(stored[next].Address);
            if (address == last) {
                values.back() = stored[next].New;  // stored again: the later value stays
            } else if (address == last + 1) {
                values.push_back(stored[next].New);
                last = address;
            } else {
                break;
            }
        }
        std::string range = AddressText(stored[first].Address);
        if (values.size() > 1) range += ".." + AddressText(static_cast<int64_t>(last));
        changes.push_back(Join({"M[", range, "] = ", BytesText(values)}));
        first = next;
    }
    return changes;
}

}  // namespace

std::string TraceLine(uint64_t step, const mmix::StepChanges& c,
                      const mmix::InstructionTable& table) {
    const mmix::Instruction& i = c.NewInstruction;
    // Puts the four bytes back into the instruction word: 30, 02, 01 and 1F give 3002011F. They
    // are widened before the shift so that an OP of 80 or more does not reach the sign bit of an
    // int.
    const uint32_t word = uint32_t{i.OP} << 24 | uint32_t{i.X} << 16 | uint32_t{i.Y} << 8 | i.Z;
    std::string number = std::to_string(step);
    // A number of more than seven digits is not cut; it moves the rest of its line to the right.
    if (number.size() < StepWidth) number.insert(0, StepWidth - number.size(), ' ');
    std::string assembler = mmix::Disassemble(table, i.OP, i.X, i.Y, i.Z, c.StepAddress());
    if (assembler.size() < AssemblerWidth) assembler.resize(AssemblerWidth, ' ');

    std::vector<std::string> changes;
    for (const mmix::RegisterChange& r : c.Registers)
        changes.push_back(
            Join({"$", Hex2(r.Number), " = ", mmix::HexText(r.New, 8, mmix::KeepZeros)}));
    for (std::string& m : MemoryChanges(c.Bytes)) changes.push_back(std::move(m));
    if (c.Jumped()) changes.push_back("PC -> " + AddressText(c.NewPC));
    // Shown at the step that set or replaced the message; one left unchanged from before the step
    // is not repeated.
    if (c.TextsChanged && !c.NewTexts.HaltMessage.empty() &&
        c.NewTexts.HaltMessage != c.OldTexts.HaltMessage)
        changes.push_back("halt: " + c.NewTexts.HaltMessage);

    std::string line = Join({number, "  ", AddressText(c.StepAddress()), "  ",
                             mmix::HexText(word, 4, mmix::KeepZeros), "  ", assembler});
    for (const std::string& change : changes) line += Join({ChangeSeparator, change});
    // A step without changes ends in the blanks that filled up the assembler column.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::unique_ptr<std::ostream> OpenTraceStream(const std::filesystem::path& file) {
    // The new stream borrows the buffer of cerr. An ostream does not delete its buffer, so cerr
    // stays usable after this stream is gone.
    if (file == TraceToStandardError) return std::make_unique<std::ostream>(std::cerr.rdbuf());
    auto stream = std::make_unique<std::ofstream>(file, std::ios::binary);
    if (!*stream) return nullptr;
    return stream;
}

std::string TraceLimitLine(uint64_t limit) {
    return "trace limit of " + std::to_string(limit) + " lines reached";
}

TraceWriter::TraceWriter(mmix::Machine& machine, std::ostream& out, uint64_t limit)
    : machine_(machine), out_(out), limit_(limit), table_(mmix::OpcodeInstructionTable()) {
    machine_.SetRecorder(this);
}

TraceWriter::~TraceWriter() {
    // After the limit Recorded has already detached this writer, and another recorder may have
    // been set since; that one must stay.
    if (machine_.GetRecorder() == this) machine_.SetRecorder(nullptr);
}

void TraceWriter::Recorded(const mmix::StepChanges& changes) {
    ++steps_;
    // With a limit of 2, steps 1 and 2 get their lines and step 3 writes the limit line instead. A
    // run that ends exactly at the limit gets no limit line.
    if (steps_ > limit_) {
        buffer_ += TraceLimitLine(limit_) + '\n';
        machine_.SetRecorder(nullptr);
        Flush();
        return;
    }
    buffer_ += TraceLine(steps_, changes, table_);
    buffer_ += '\n';
    if (buffer_.size() >= FlushSize) Flush();
}

void TraceWriter::Flush() {
    // A failed write is not reported here. The stream keeps its error state, and Finish returns
    // it.
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

bool TraceWriter::Finish() {
    Flush();
    // Empties the stream's own buffer too, so that an error in the last block still shows in the
    // result.
    out_.flush();
    return static_cast<bool>(out_);
}

}  // namespace tarnc
