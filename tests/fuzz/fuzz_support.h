#pragma once
// What the fuzz targets share: the input as text, the delivered data files of
// the build, a started machine, an input held as a file that only this
// process sees, and a bounded run with scripted console input.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/machine.h"
#include "machine/machine_messages.h"
#include "tests/support/scripted_console.h"

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// "lib.cod", "ROM.cod" and "commands.txt" as the build delivers them.
inline std::filesystem::path DataFolder() {
    return TARN_DATA_DIR;
}

[[noreturn]] inline void Abandon(std::string_view why) {
    std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(why.size()), why.data());
    std::abort();
}

// A machine after start-up, ROM loaded; copy it for each input rather than
// reading "ROM.cod" again.
inline mmix::Machine StartedMachine() {
    mmix::Machine machine;
    mmix::StartupReport report = machine.Memory.InitMachineMemory(DataFolder());
    if (!report.message.empty()) Abandon(report.message);
    return machine;
}

// The bytes of an input as a file for readers that take a file name. The
// file lives in memory and has no name in any folder, so nothing is left
// behind; its name is valid in this process only.
class InputFile {
  public:
    InputFile() : fd_(memfd_create("fuzz-input", 0)) {
        if (fd_ < 0) Abandon("no memory file");
    }
    ~InputFile() { close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::filesystem::path Hold(std::string_view bytes) {
        if (ftruncate(fd_, 0) != 0) Abandon("memory file not emptied");
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n =
                pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n <= 0) Abandon("memory file not written");
            done += static_cast<size_t>(n);
        }
        return "/proc/self/fd/" + std::to_string(fd_);
    }
    // The file to be read from its start through the descriptor.
    int Rewound() {
        if (lseek(fd_, 0, SEEK_SET) != 0) Abandon("memory file not rewound");
        return fd_;
    }

  private:
    int fd_;
};

// Runs from the machine's PC for at most maxSteps steps, with a few lines and
// keys typed in advance; a read past them ends the run as the end of input.
inline void RunScripted(mmix::Machine& machine, uint64_t maxSteps) {
    mmix::test::ScriptedConsole console({"12", "-7", "3.25", "A", "", "99999999999"}, "xY\r\x03n");
    console.SetEchoLines(false);
    console.OnInputExhausted([&machine] { machine.Halt(mmix::ProgramTerminated); });
    machine.SetConsole(&console);
    mmix::MachineState& state = machine.State;
    for (uint64_t steps = 0; steps < maxSteps && !state.NormalEnd && state.HaltMessage.empty();)
        steps += machine.Run(maxSteps - steps);
    machine.SetConsole(nullptr);
}

}  // namespace fuzz
