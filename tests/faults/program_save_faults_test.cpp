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

struct Saver {
    const char* name;
    std::vector<std::string> targets;
    ProgramResult (*save)(const FaultFolder& folder, const fs::path& program);
    int failedStatus;
    const char* failure;  // on standard output or standard error
};

const Saver Savers[] = {
    {"tarnc_cod",
     {"prog.cod"},
     [](const FaultFolder& folder, const fs::path& program) {
         return RunProgram(TARNC_PROGRAM,
                           {"--cod", (folder / "prog.cod").string(), program.string()});
     },
     3,
     "tarnc: cannot write "},
    {"tarnc_asm",
     {"prog.asm"},
     [](const FaultFolder& folder, const fs::path& program) {
         return RunProgram(TARNC_PROGRAM,
                           {"--asm", (folder / "prog.asm").string(), program.string()});
     },
     3,
     "tarnc: cannot write "},
    {"tarnasm",
     {"lib.cod", "lib.txt"},
     [](const FaultFolder& folder, const fs::path&) {
         return RunProgram(TARNASM_PROGRAM, {LIBRARY_SOURCE, (folder / "lib.cod").string(),
                                             (folder / "lib.txt").string()});
     },
     1,
     "cannot write "},
    {"quern_W",
     {"PROG.COD"},
     [](const FaultFolder& folder, const fs::path&) {
         return RunProgram(QUERN_PROGRAM, {}, "W10\nPROG\nq\n", folder.Path());
     },
     0,
     "File: PROG.COD\nDisk write error\n"},
};

// The program text that tarnc compiles, outside the folder of the faults.
class ProgramText {
  protected:
    fs::path ProgramFile() { return sources_.Write("prog.pas", Program); }
    mmix::test::TempFolder sources_;
};

class SaveFaults : public ::testing::TestWithParam<std::tuple<Saver, FaultCase>>,
                   protected ProgramText {};
class SaveWithoutFault : public ::testing::TestWithParam<Saver>, protected ProgramText {};

TEST_P(SaveFaults, TheSaveFailsAndLosesNothing) {
    const auto& [saver, fault] = GetParam();
    FaultFolder folder;
    folder.Prepare(fault.fault, saver.targets);
    ProgramResult result;
    {
        FaultFolder::Armed armed(folder);
        result = saver.save(folder, ProgramFile());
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
    folder.Prepare(Fault::DeviceRunsFull, saver.targets);
    ProgramResult result = saver.save(folder, ProgramFile());
    EXPECT_EQ(result.status, 0) << result.err;
    auto after = folder.Snapshot();
    ASSERT_EQ(after.size(), saver.targets.size());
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
