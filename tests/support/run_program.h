#pragma once
// Runs a program of the build the way a shell script does: with arguments,
// in a working folder, with a given standard input, and collects its
// standard output, standard error and exit status.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace mmix::test {

// A program that hangs is ended by the alarm signal after this long.
inline constexpr unsigned HangSeconds = 60;

struct ProgramResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Files that take the program's standard output or standard error in place
// of the ones collected, for example a device that refuses every write.
struct OutputFiles {
    std::filesystem::path out;
    std::filesystem::path err;
};

inline ProgramResult RunProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& args, std::string_view input = {},
                                const std::filesystem::path& workingFolder = {},
                                const OutputFiles& files = {}) {
    TempFolder io;
    std::string inFile = io.Write("stdin", input).string();
    std::string outFile = files.out.empty() ? (io / "stdout").string() : files.out.string();
    std::string errFile = files.err.empty() ? (io / "stderr").string() : files.err.string();

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    ProgramResult result;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(inFile.c_str(), O_RDONLY);
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
        alarm(HangSeconds);  // kept across the exec
        execv(cargs[0], cargs.data());
        _exit(127);
    }
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
        result.status = WEXITSTATUS(wstatus);
    if (files.out.empty()) result.out = io.Read("stdout");
    if (files.err.empty()) result.err = io.Read("stderr");
    return result;
}

}  // namespace mmix::test
