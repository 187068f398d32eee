// tarnc: compiles a program file with the workbench's compiler, prints or
// saves what the workbench shows and saves, and runs the result on the
// machine with standard input and output as its console; tarnc test and
// tarnc grade run programs on cases.

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/data_folders.h"
#include "common/file_text.h"
#include "common/version.h"
#include "compiler/listing_text.h"
#include "compiler/operator_starts.h"
#include "compiler/run_profile.h"
#include "compiler/source_text.h"
#include "machine/code_file.h"
#include "machine/file_replacement.h"
#include "machine/instruction_counts.h"
#include "machine/machine.h"
#include "tools/tarnc/commands.h"
#include "tools/tarnc/compiled_program.h"
#include "tools/tarnc/error_report.h"
#include "tools/tarnc/exit_status.h"
#include "tools/tarnc/options.h"
#include "tools/tarnc/profile_report.h"
#include "tools/tarnc/crlf_text.h"
#include "tools/tarnc/run.h"
#include "tools/tarnc/stream_console.h"
#include "tools/tarnc/trace.h"

namespace fs = std::filesystem;

namespace {

using tarnc::CompileFailed;
using tarnc::Fail;
using tarnc::RunHalted;
using tarnc::Success;
using tarnc::UsageOrFileError;

// Appends to the text block by block until a read returns 0, the end of the input. Bytes that
// arrived before a failed read stay in the text, so a caller has to look at the result.
bool ReadStandardInput(std::string& text) {
    char chunk[4096];
    for (;;) {
        ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0) return true;
        // A read interrupted by a signal returns -1 with EINTR; it matches neither this test nor
        // the next one, so the loop simply reads again.
        if (got < 0 && errno != EINTR) return false;
        if (got > 0) text.append(chunk, static_cast<size_t>(got));
    }
}

bool FromStandardInput(const tarnc::Options& options) {
    return options.source == tarnc::StandardInputName;
}

// Both ways of reading deliver raw bytes; the encoding is settled later, when CompileProgramText
// fills in the program's source. On failure the caller names the input through SourceName.
bool ReadSource(const tarnc::Options& options, std::string& bytes) {
    if (FromStandardInput(options)) return ReadStandardInput(bytes);
    std::optional<std::string> content = common::ReadWholeFile(options.source);
    if (content) bytes = std::move(*content);
    return content.has_value();
}

std::string SourceName(const tarnc::Options& options) {
    return FromStandardInput(options) ? "standard input" : options.source.string();
}

// Row 0 is skipped, as the table is counted from 1. The text goes out in the encoding of the
// program file.
void PrintCodeTable(const pascal::CompileResult& result, pascal::TextEncoding encoding) {
    const auto& rows = result.Code.Rows;
    // LastRow is capped at the last index that exists: with LastRow 12 and 10 rows the loop ends
    // at row 9, and with no rows the cap is -1 and nothing is printed.
    const int last = std::min(result.LastRow, result.Code.RowCount() - 1);
    for (int r = 1; r <= last; ++r) {
        const pascal::ListingRow& row = rows[r];
        std::cout << tarnc::TerminalText(row.AddressText + '\t' + row.CodeText + '\t' +
                                             row.AsmText + '\t' + row.CommentText,
                                         encoding)
                  << '\n';
    }
}

// The program text from standard input has used up that input, so the run
// has none. A halted run ends with the statement it stopped in; a profile
// follows the run's last words.
int Run(tarnc::CompiledProgram& program, const tarnc::Options& options) {
    mmix::Machine& machine = program.machine;
    const pascal::CompileResult& compiled = program.result;
    const pascal::TextEncoding encoding = program.source.encoding;
    // With FILE given as "-" the program text was read up to the end of standard input, so the
    // console is told that there is none instead of reading the descriptor again.
    const int input = FromStandardInput(options) ? tarnc::StreamConsole::NoInput : STDIN_FILENO;
    tarnc::StreamConsole console(machine, input, std::cout, options.echo, encoding);
    machine.SetConsole(&console);
    // The stream is declared before the writer that refers to it, so on every return the writer is
    // destroyed first.
    std::unique_ptr<std::ostream> traceStream;
    std::optional<tarnc::TraceWriter> trace;
    if (options.traceFile) {
        traceStream = tarnc::OpenTraceStream(*options.traceFile);
        if (!traceStream) return Fail("cannot write " + options.traceFile->string());
        trace.emplace(machine, *traceStream, options.traceLimit);
    }
    // Counting is set up only for --profile; otherwise RunProgram gets a null pointer in place of
    // the counts.
    std::optional<mmix::InstructionCounts> counts;
    if (options.profile) counts.emplace();
    tarnc::RunResult result = tarnc::RunProgram(machine, compiled.Operators, options.maxSteps,
                                                counts ? &*counts : nullptr);
    // Finish comes before the run is reported, so a trace that could not be written ends the
    // command with that message, whatever the run itself did.
    if (trace && !trace->Finish()) return Fail("cannot write " + options.traceFile->string());
    trace.reset();
    // The console is a local of this function while the machine belongs to the caller, so the
    // machine must let go of it before the return.
    machine.SetConsole(nullptr);
    // The program's output is pushed out before anything goes to standard error, which keeps the
    // messages below after it when both streams lead to the same place.
    std::cout.flush();
    if (!std::cout) return UsageOrFileError;  // reported with the check at exit
    // Worked out once for both kinds of stop below; an empty text means there is no statement to
    // show, and its line is left out.
    const std::string statement =
        tarnc::HaltedStatementText(program, result.haltedAt, result.lastOperatorAddress);
    int status = Success;
    // A failed check is looked at first, because its message is already in the console's last
    // line; the other branch has to print the halt message and the place itself. Both end with
    // RunHalted.
    if (result.failedCheck) {
        // The check's message, which the ROM has written as a line of its own.
        std::cerr << tarnc::TerminalText(console.LastLine(), encoding) << '\n';
        if (!statement.empty()) std::cerr << statement << '\n';
        status = RunHalted;
    } else if (!result.normalEnd) {
        std::cerr << tarnc::TerminalText(result.haltMessage, encoding) << '\n'
                  << pascal::CurrentIpLine(result.pc, result.lastOperator) << '\n';
        if (!statement.empty()) std::cerr << statement << '\n';
        status = RunHalted;
    }
    // Reached after a halted run too, so a program stopped by the step limit still gets its
    // profile, and the status set above is kept.
    if (counts)
        std::cerr << tarnc::TerminalText(
            tarnc::ProfileReport(pascal::MakeRunProfile(compiled, *counts)), encoding);
    return status;
}

// Compiles one file and hands out the results in a fixed order: table, listing, saved files, then
// the run. The first failure returns at once, so nothing after it is written or run.
int CompileFile(const tarnc::Options& options, const fs::path& data, const mmix::Machine& started) {
    std::string bytes;
    if (!ReadSource(options, bytes)) return Fail("cannot read " + SourceName(options));
    tarnc::StderrCompilerEvents events;
    const pascal::CompileSetup setup{options.compiler, data / "lib.cod", &events};
    // The program gets its machine from `started`, which is passed as const and already holds the
    // ROM; CompileProgramText then fills in the source and the result.
    tarnc::CompiledProgram program(started);
    tarnc::CompileProgramText(bytes, setup, program);
    const pascal::CompileResult& compiled = program.result;
    const pascal::TextEncoding encoding = program.source.encoding;
    // Asked before Success, so that an unusable lib.cod is reported as a file problem and not as
    // an error in the program text.
    if (compiled.Library != pascal::LibraryStatus::Loaded)
        return Fail("cannot use " + setup.LibraryFile.string());
    if (!compiled.Success) {
        const tarnc::ErrorForm form =
            options.marked ? tarnc::ErrorForm::Marked : tarnc::ErrorForm::Caret;
        std::cerr << tarnc::CompileErrorReport(program.source.text, compiled, form, encoding);
        return CompileFailed;
    }

    if (options.table) PrintCodeTable(compiled, encoding);
    // One text serves both --listing and --listing-file and is built only when one of them is
    // given. Standard output gets it as it is, the file gets it through WithCrLf.
    const std::string listing = options.listing || options.listingFile
                                    ? tarnc::TerminalText(pascal::ListingText(compiled), encoding)
                                    : std::string();
    if (options.listing) std::cout << listing;
    if (options.listingFile &&
        !mmix::SaveReplacing(*options.listingFile, tarnc::WithCrLf(listing)))
        return Fail("cannot write " + options.listingFile->string());
    if (options.asmFile && !pascal::WriteAssemblerText(compiled, *options.asmFile))
        return Fail("cannot write " + options.asmFile->string());
    // The code is taken from the machine's memory, so this has to stay ahead of Run, during which
    // the program may change that memory.
    if (options.codFile &&
        !mmix::WriteCodeFile(*options.codFile, program.machine.Memory, compiled.CodeAddress))
        return Fail("cannot write " + options.codFile->string());
    // Table and listing leave the buffer before the run starts, so they come ahead of what the run
    // writes to standard error.
    std::cout.flush();
    return options.run ? Run(program, options) : Success;
}

int Main(int argc, char** argv) {
    // Handled before ParseOptions, whose tables have no --version and would refuse it as an
    // unknown option.
    if (common::VersionAsked(argc, argv)) return common::PrintVersion("tarnc");
    std::string error;
    auto options = tarnc::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return Fail(error);
    // Help is answered before the data folder is looked at, so it works without lib.cod and
    // ROM.cod.
    if (options->help) {
        std::cout << tarnc::Usage;
        return Success;
    }

    // The argument of value_or is evaluated even when --data is given; the folder it finds is then
    // dropped.
    fs::path data = options->dataFolder.value_or(
        common::FolderHolding("lib.cod", common::DataFolders(common::ProgramFolder(argv[0]))));
    // Both files are checked up front, for every command, so a missing one is named together with
    // the folder searched.
    for (const char* name : {"lib.cod", "ROM.cod"}) {
        if (!fs::is_regular_file(data / name))
            return Fail(std::string(name) + " not found in " + data.string());
    }
    // Memory is initialised once here and passed on as const; each command builds its programs
    // from this one state.
    mmix::Machine started;
    mmix::StartupReport startup = started.Memory.InitMachineMemory(data);
    if (!startup.message.empty()) return Fail(startup.message);

    switch (options->command) {
        // Compiling a file leaves the switch and goes on to the call below it; the other two
        // commands return from here.
        case tarnc::Command::CompileFile: break;
        case tarnc::Command::Test: return tarnc::TestCommand(*options, data, started);
        case tarnc::Command::Grade: return tarnc::GradeCommand(*options, data, started);
    }
    return CompileFile(*options, data, started);
}

// A script must not take lost output for success: when standard output or
// standard error could not be written, the status says so.
int CheckStandardStreams(int status) {
    // A stream keeps its error state, so this also catches a write that failed long before, not
    // just the flush. A run that ended with 0 while its output went to a full disk thus ends with
    // UsageOrFileError.
    if (!std::cout.flush()) {
        std::cerr << "tarnc: cannot write standard output\n";
        status = UsageOrFileError;
    }
    // Checked last, since the message above is itself written to standard error.
    if (!std::cerr.flush()) status = UsageOrFileError;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Main has returned before the check, so the output of every path through it, early failures
    // included, is covered.
    return CheckStandardStreams(Main(argc, argv));
}
