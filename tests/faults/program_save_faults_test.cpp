// tarnc, tarnasm and the monitor's W saving onto a device that runs full,
// into a read-only folder, over a folder and onto a full device: each reports
// that it could not write, and the folder holds exactly what it held before.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/fault_folder.h"
#include "tests/faults/preload.h"
#include "tests/support/run_program.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using mmix::test::ProgramResult;
using mmix::test::RunProgram;

const char* const Program = "PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  I:=7;\n  WRITELN(I)\nEND.\n";

// A program run in the folder of the faults, where it saves the targets.
struct Saver {
    const char* name;
    std::vector<std::string> targets;
    const char* program;
    std::vector<std::string> args;
    const char* input;
    int failedStatus;
    const char* failure;  // on standard output or standard error
};

const Saver Savers[] = {
    {"tarnc_cod",
     {"prog.cod"},
     TARNC_PROGRAM,
     {"--cod", "prog.cod", "prog.pas"},
     "",
     3,
     "tarnc: cannot write prog.cod"},
    {"tarnc_asm",
     {"prog.asm"},
     TARNC_PROGRAM,
     {"--asm", "prog.asm", "prog.pas"},
     "",
     3,
     "tarnc: cannot write prog.asm"},
    {"tarnc_listing",
     {"prog.lst"},
     TARNC_PROGRAM,
     {"--listing-file", "prog.lst", "prog.pas"},
     "",
     3,
     "tarnc: cannot write prog.lst"},
    {"tarnasm",
     {"lib.cod", "lib.txt"},
     TARNASM_PROGRAM,
     {LIBRARY_SOURCE, "lib.cod", "lib.txt"},
     "",
     1,
     "cannot write lib.cod or lib.txt"},
    {"quern_W",
     {"PROG.COD"},
     QUERN_PROGRAM,
     {},
     "W10\nPROG\nq\n",
     0,
     "File: PROG.COD\nDisk write error\n"},
};

// The folder with the program text tarnc compiles, and the targets prepared.
void Prepare(FaultFolder& folder, const Saver& saver, Fault fault) {
    folder.Write("prog.pas", Program);
    folder.Prepare(fault, saver.targets);
}

ProgramResult Save(const FaultFolder& folder, const Saver& saver) {
    return RunProgram(saver.program, saver.args, saver.input, folder.Path());
}

class SaveFaults : public ::testing::TestWithParam<std::tuple<Saver, FaultCase>> {};
class SaveWithoutFault : public ::testing::TestWithParam<Saver> {};

TEST_P(SaveFaults, TheSaveFailsAndLosesNothing) {
    const auto& [saver, fault] = GetParam();
    FaultFolder folder;
    Prepare(folder, saver, fault.fault);
    ProgramResult result;
    {
        FaultFolder::Armed armed(folder);
        result = Save(folder, saver);
    }
    EXPECT_EQ(result.status, saver.failedStatus) << result.err;
    EXPECT_NE((result.out + result.err).find(saver.failure), std::string::npos)
        << result.out << result.err;
    EXPECT_EQ(folder.Snapshot(), folder.Before());
}

// Without a fault the same save replaces the old files and leaves nothing else.
TEST_P(SaveWithoutFault, ReplacesTheOldFiles) {
    const Saver& saver = GetParam();
    FaultFolder folder;
    Prepare(folder, saver, Fault::DeviceRunsFull);
    ProgramResult result = Save(folder, saver);
    EXPECT_EQ(result.status, 0) << result.err;
    auto after = folder.Snapshot();
    ASSERT_EQ(after.size(), folder.Before().size());
    for (const std::string& target : saver.targets)
        EXPECT_NE(after[target], folder.Before().at(target)) << target;
}

// Test names of letters, digits and underscores.
std::string TestName(std::string text) {
    for (char& c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(EverySaver, SaveFaults,
                         ::testing::Combine(::testing::ValuesIn(Savers),
                                            ::testing::ValuesIn(FaultCases)),
                         [](const auto& info) {
                             return TestName(std::string(std::get<0>(info.param).name) + "_" +
                                             std::get<1>(info.param).name);
                         });
INSTANTIATE_TEST_SUITE_P(EverySaver, SaveWithoutFault, ::testing::ValuesIn(Savers),
                         [](const auto& info) { return TestName(info.param.name); });

}  // namespace
}  // namespace faults

int main(int argc, char** argv) {
    faults::PreloadWriteFaults(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
