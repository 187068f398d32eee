#pragma once
// tarnc's trace of a run: one line per executed instruction with its step
// number, address, code, assembler text as the disassembler writes it and
// what the step changed, written as the run goes. It is the recorder of the
// machine's step records, so the run takes single steps while it traces.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "machine/disassembler.h"
#include "machine/machine.h"
#include "machine/step_changes.h"

namespace tarnc {

// The line of step number `step`, without its line end, for example
//       12  00E0  3002 011F  CMP     $02,  $01, $1F        $02 = FFFF FFFF FFFF FFFF
// The changes, two blanks apart: the registers whose value changed, the
// bytes stored as runs of addresses (M[03FE..03FF] = 0007), the target of
// a jump (PC -> 0124, shown whenever PC does not just go to the next
// instruction) and a halt message that the step set.
std::string TraceLine(uint64_t step, const mmix::StepChanges& changes,
                      const mmix::InstructionTable& table);

// FILE of --trace: "-" stands for standard error.
inline constexpr const char* TraceToStandardError = "-";

// The stream of --trace FILE; null when the file cannot be created.
std::unique_ptr<std::ostream> OpenTraceStream(const std::filesystem::path& file);

// The line after the last one when the run went on past `limit` lines.
std::string TraceLimitLine(uint64_t limit);

// Writes the trace of the machine's steps while it is the machine's recorder.
// After `limit` lines it writes the limit line and detaches itself: the rest
// of the run goes on at full speed, untraced.
class TraceWriter : public mmix::StepRecorder {
  public:
    TraceWriter(mmix::Machine& machine, std::ostream& out, uint64_t limit);
    ~TraceWriter() override;

    void Recorded(const mmix::StepChanges& changes) override;
    // Writes what is still buffered; gives false when the stream failed.
    bool Finish();

  private:
    void Flush();

    mmix::Machine& machine_;
    std::ostream& out_;
    uint64_t limit_;
    uint64_t steps_ = 0;
    mmix::InstructionTable table_;
    std::string buffer_;  // lines not yet written, so that a stream without
                          // its own buffer (standard error) gets them in blocks
};

}  // namespace tarnc
