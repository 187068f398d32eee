// TRAP: the exit service and the console services, driven by a scripted
// console.

#include <string>

#include "tests/machine/machine_fixture.h"
#include "tests/support/scripted_console.h"

namespace mmix::test {
namespace {

// Put in $1 before a call, so that a test can tell a register the service wrote from one it left
// alone.
constexpr uint64_t Sentinel = 0x5A5A5A5A5A5A5A5A;

// Attaches one scripted console to the machine for the whole test, so output and read counts add
// up over several service calls unless a test clears the output itself.
class TrapTest : public MachineTest {
  protected:
    TrapTest() { machine.SetConsole(&console); }

    // TRAP 5,service,1 with $1 = operand.
    void Service(uint8_t service, uint64_t operand) {
        R(1) = operand;
        // Every call starts at the same PC, so a service that goes on to the next instruction
        // leaves 0x44, also when it halts with a message.
        machine.State.PC = 0x40;
        Run(Encode(0x00, 5, service, 1));
    }

    void PlaceBytes(int64_t address, const std::string& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            machine.Memory.MemoryWriteByte(address + static_cast<int64_t>(i),
                                           static_cast<uint8_t>(bytes[i]));
        }
    }

    std::string Bytes(int64_t address, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i) bytes += static_cast<char>(Byte(address + i));
        return bytes;
    }

    ScriptedConsole console;
};

TEST_F(TrapTest, ReadKeyEchoesPrintableKeysOnly) {
    // The carriage return (13) reaches $1 but is not echoed; the space (32) is printable and is.
    console.AddKeys("a\r ");
    Service(1, Sentinel);
    EXPECT_EQ(R(1), 97u);
    EXPECT_EQ(console.Output(), "a");
    Service(1, Sentinel);
    EXPECT_EQ(R(1), 13u);
    EXPECT_EQ(console.Output(), "a");
    Service(1, 0);
    EXPECT_EQ(R(1), 32u);
    EXPECT_EQ(console.Output(), "a ");
    EXPECT_EQ(Halt(), "");
    EXPECT_EQ(PC(), 0x44);
}

TEST_F(TrapTest, CtrlCAsksWhetherToTerminate) {
    struct {
        const char* keys;
        const char* halt;
    } const cases[] = {
        {"\x03n", ""},
        {"\x03N", ""},
        {"\x03y", "Program terminated"},
        {"\x03Y", "Program terminated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        console.ClearOutput();
        console.AddKeys(c.keys);
        // Leaves an unfinished line, after which the question has to start on a new one.
        console.WriteText("typed so far");
        Service(1, Sentinel);
        EXPECT_EQ(console.Output(), "typed so far\nTerminate program (y/n)? ");
        // $1 gets the Ctrl-C itself (3), not the answer, although both keys are taken from the
        // script.
        EXPECT_EQ(R(1), 3u);
        EXPECT_EQ(Halt(), c.halt);
        EXPECT_EQ(PC(), 0x44);
        EXPECT_EQ(console.KeysLeft(), 0);
    }
}

TEST_F(TrapTest, WriteCharacterUsesTheLowByte) {
    // 0x141 is 0x100 + 0x41: only 0x41, 'A', is written, and $1 keeps the full value.
    Service(2, 0x141);
    EXPECT_EQ(console.Output(), "A");
    EXPECT_EQ(R(1), 0x141u);
}

TEST_F(TrapTest, DirectConsoleReadsOn255AndWritesOtherwise) {
    console.AddKeys("\x03q");
    Service(6, 255);
    EXPECT_EQ(R(1), 3u);  // no Ctrl-C question here
    Service(6, 0x7FF);    // low byte 255 as well
    EXPECT_EQ(R(1), static_cast<uint64_t>('q'));
    EXPECT_EQ(console.Output(), "");
    Service(6, 66);
    EXPECT_EQ(console.Output(), "B");
    // Writing through this service sets $1 to 0, whereas service 2 leaves its operand there.
    EXPECT_EQ(R(1), 0u);
    EXPECT_EQ(Halt(), "");
}

TEST_F(TrapTest, WriteStringUpToTheDollar) {
    PlaceBytes(0x200, "Hi$there");
    Service(9, 0x200);
    EXPECT_EQ(console.Output(), "Hi");
    EXPECT_EQ(R(1), 0x200u);

    console.ClearOutput();
    // With no "$" among the 300 characters, the service stops by itself after 251.
    PlaceBytes(0x100, std::string(300, 'x'));
    Service(9, 0x100);
    EXPECT_EQ(console.Output(), std::string(251, 'x'));

    console.ClearOutput();
    PlaceBytes(0x100, std::string(250, 'y') + "$");  // "$" as the 251st byte
    Service(9, 0x100);
    EXPECT_EQ(console.Output(), std::string(250, 'y'));
    EXPECT_EQ(Halt(), "");
}

TEST_F(TrapTest, WriteStringOutsideMemoryWritesZerosAndStops) {
    // 0x400 is the first address past main RAM. Each failed read counts as a zero byte that is
    // still written, so the output runs to the full 251 characters before the halt shows.
    Service(9, 0x400);
    EXPECT_EQ(console.Output(), std::string(251, '\0'));
    EXPECT_EQ(Halt(), "invalid memory address");
    EXPECT_EQ(PC(), 0x44);

    console.ClearOutput();
    PlaceBytes(0x3FE, "ok");
    Service(9, 0x3FE);  // runs off the end of main RAM
    // Two characters from 0x3FE and 0x3FF, then 249 zeros, make up the same 251.
    EXPECT_EQ(console.Output(), "ok" + std::string(249, '\0'));
    EXPECT_EQ(Halt(), "invalid memory address");
}

TEST_F(TrapTest, ReadLineFillsTheBuffer) {
    struct {
        uint8_t maximum;
        std::string line;
        // n is the smaller of the maximum and the line length: "abcdefg" with maximum 5 stores n =
        // 5 and "abcde". Texts holding a zero byte need their length given, since a plain literal
        // would end at the zero, and the first literal is split so that "abcde" is not read as
        // part of the hex escape.
        std::string stored;  // m, n, the characters, CR
    } const cases[] = {
        {5, "abcdefg",
         std::string("\x05\x05"
                     "abcde\r")},
        {0, "abc", std::string("\0\0\r", 3)},
        {10, "", std::string("\x0A\0\r", 3)},
        {10, "hi", std::string("\x0A\x02hi\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The filler shows any byte written beyond the CR; the next line then puts the maximum in
        // the first byte, where the service looks for it.
        PlaceBytes(0x200, std::string(20, '#'));
        PlaceBytes(0x200, std::string(1, static_cast<char>(c.maximum)));
        console.AddLine(c.line);
        Service(10, 0x200);
        EXPECT_EQ(Bytes(0x200, static_cast<int>(c.stored.size())), c.stored);
        // For the first case eight bytes are stored, so 0x208 must still hold the filler.
        EXPECT_EQ(Byte(0x200 + static_cast<int64_t>(c.stored.size())), '#');  // untouched
        EXPECT_EQ(R(1), 0x200u);
        EXPECT_EQ(Halt(), "");
    }
    EXPECT_EQ(console.LinesRead(), 4);
}

TEST_F(TrapTest, ReadLineKeepsAtMost252Characters) {
    PlaceBytes(0x100, std::string(260, '#'));
    PlaceBytes(0x100, "\xFF");
    console.AddLine(std::string(255, 'z'));
    Service(10, 0x100);
    // The maximum allows 255, but n becomes 0xFC = 252. With m, n and the CR that makes 255 bytes,
    // the CR at offset 254 and offset 255 left alone.
    EXPECT_EQ(Bytes(0x100, 2), "\xFF\xFC");
    EXPECT_EQ(Bytes(0x102, 252), std::string(252, 'z'));
    EXPECT_EQ(Byte(0x100 + 254), 13);
    EXPECT_EQ(Byte(0x100 + 255), '#');
}

TEST_F(TrapTest, ReadLineIntoRomOrNowhereEndsTheStep) {
    console.AddLine("abc");
    Service(10, static_cast<uint64_t>(RomAddress) + 0x20);
    // The address in the text is that of the buffer's first byte, the place of m.
    EXPECT_EQ(Halt(), "writing to memory: memory is READ ONLY (EE00 0000 0000 0020)");
    EXPECT_EQ(PC(), 0x44);

    // Removes the texts the ROM failure left in memory, so that the next halt comes from the
    // second call alone.
    machine.Memory.ClearMessages();
    console.AddLine("abc");
    Service(10, 0x8000000000000000);
    EXPECT_EQ(Halt(), "invalid memory address");
}

TEST_F(TrapTest, KeyCheckTakesNoKey) {
    Service(11, Sentinel);
    EXPECT_EQ(R(1), 0u);
    console.AddKeys("k");
    Service(11, Sentinel);
    EXPECT_EQ(R(1), 255u);
    // The key reported as waiting is still there to be read.
    Service(1, 0);
    EXPECT_EQ(R(1), static_cast<uint64_t>('k'));
}

TEST_F(TrapTest, SignatureIsOneLine) {
    Service(12, Sentinel);
    EXPECT_EQ(console.Output(), std::string(SignatureLine) + "\n");
    EXPECT_LE(std::string(SignatureLine).size(), 255u);
    EXPECT_EQ(R(1), Sentinel);
}

TEST_F(TrapTest, UnknownServicesAndTrapsDoNothing) {
    for (uint8_t service : {0, 3, 4, 5, 7, 8, 13, 255}) {
        Service(service, Sentinel);
        EXPECT_EQ(R(1), Sentinel);
        EXPECT_EQ(Halt(), "");
        EXPECT_EQ(PC(), 0x44);
    }
    machine.State.PC = 0;
    // Y and Z are zero as in the exit service, but X is 7, so the program does not end.
    Run(0x00070000);  // TRAP 7,0,0
    EXPECT_EQ(PC(), 4);
    EXPECT_FALSE(machine.State.NormalEnd);
    EXPECT_EQ(console.Output(), "");
    // Counts cannot be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(console.KeysRead() + console.LinesRead() + console.ExitCalls(), 0);
}

TEST_F(TrapTest, ExitServiceEndsNormally) {
    machine.State.PC = 0x10;
    Run(0x00000000);  // TRAP 0,0,0
    EXPECT_TRUE(machine.State.NormalEnd);
    EXPECT_EQ(console.ExitCalls(), 1);
    EXPECT_EQ(Halt(), "");
    // The PC moves past the TRAP even though the program has ended.
    EXPECT_EQ(PC(), 0x14);
}

TEST_F(TrapTest, ServicesWithoutAConsoleReadNothing) {
    // Without a console a key read gives 0 and a line read gives an empty line, stored as n = 0
    // and a CR behind the unchanged maximum. The exit service still sets NormalEnd.
    machine.SetConsole(nullptr);
    Service(1, Sentinel);
    EXPECT_EQ(R(1), 0u);
    PlaceBytes(0x200, "\x05");
    Service(10, 0x200);
    EXPECT_EQ(Bytes(0x200, 3), std::string("\x05\0\r", 3));
    Run(0x00000000);
    EXPECT_TRUE(machine.State.NormalEnd);
}

}  // namespace
}  // namespace mmix::test
