#pragma once
// The three memory blocks of the machine and the operations on them. Errors
// are texts: a failing operation leaves one in the block's Message, and the
// memory-level operations copy it into MemoryMessage.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/hex_text.h"

namespace mmix {

// Texts of the memory operations, numbered as the operations use them (1..13).
enum MemoryMessageNumber {
    BadBlockBounds = 1,
    BadBlockAlignment = 2,
    NoMemoryForBlock = 3,
    ReadBelowMin = 4,
    ReadAboveMax = 5,
    ReadAlignment = 6,
    WriteBelowMin = 7,
    WriteAboveMax = 8,
    WriteAlignment = 9,
    WriteReadOnly = 10,
    CodeFileNotFound = 11,
    CodeFileLongLine = 12,
    CodeFileNotHex = 13,
};
extern const std::array<const char*, 14> MemoryMessages;  // [0] unused

// The memory-level text for an address that no block holds.
inline constexpr const char* InvalidMemoryAddress = "invalid memory address";

// The ROM image that start-up loads into the ROM.
inline constexpr const char* RomFileName = "ROM.cod";

// Block messages and MemoryMessage are cut to this many characters.
inline constexpr size_t MaxMessageLength = 255;

struct MemoryBlock {
    int64_t MinAddress = 0;
    int64_t MaxAddress = 0;
    bool BigEndian = true;
    bool CheckAlignment = true;
    bool ReadOnly = false;
    uint8_t DataBits = 0;
    uint8_t DataBytes = 0;
    bool WordAddressing = false;
    uint8_t CodeBits = 0;
    uint8_t CodeBytes = 0;
    std::vector<uint8_t> Storage;
    std::string Message;  // up to 255 characters; empty when there is none
};

// Block level.
void CreateBlock(int64_t min, int64_t max, bool bigEndian, bool checkAlignment, bool readOnly,
                 uint8_t dataBits, uint8_t codeBits, bool wordAddressing, MemoryBlock& block);
void ClearBlock(MemoryBlock& block);
void FillBlockPattern(MemoryBlock& block);
uint8_t BlockReadByte(MemoryBlock& block, int64_t address);
void BlockWriteByte(MemoryBlock& block, int64_t address, uint8_t byte);
void BlockRead(MemoryBlock& block, int64_t address, int n, OctaBytes& out);
void BlockWrite(MemoryBlock& block, int64_t address, int n, const OctaBytes& in);
void BlockReadCode(MemoryBlock& block, int64_t address, OctaBytes& out);
int64_t BlockReadOcta(MemoryBlock& block, int64_t address);
// Empties the block's Message, reads n bytes and gives their HexText, or
// nothing when the read failed (the monitor writes the text to its console).
std::optional<std::string> BlockShowHex(MemoryBlock& block, int64_t address, int n, HexMode mode);

// What start-up reports: a creation or ROM load message, empty when none.
struct StartupReport {
    std::string message;
    bool loadFailed = false;  // the message comes from loading ROM.cod
};

class MachineMemory {
  public:
    static constexpr int64_t MainRamStart = 0x0000000000000000;
    static constexpr int64_t SystemRamStart = static_cast<int64_t>(0xEA00000000000000ULL);
    static constexpr int64_t RomStart = static_cast<int64_t>(0xEE00000000000000ULL);
    static constexpr int64_t BlockSize = 0x400;

    // Blocks[0..2] are the blocks numbered 1..3: main RAM, system RAM, ROM.
    std::array<MemoryBlock, 3> Blocks;
    std::array<std::string, 3> BlockNames;
    std::string MemoryMessage;

    MemoryBlock& Block(int number) { return Blocks[number - 1]; }  // number 1..3

    // Builds the memory map, fills main RAM, loads ROM.cod from dataFolder
    // into the ROM and makes the ROM read-only. An empty folder means the
    // current one; the file name in a message is the folder joined with it.
    StartupReport InitMachineMemory(const std::filesystem::path& dataFolder);

    int FindBlock(int64_t address);  // 1..3, or 0 with MemoryMessage set
    uint8_t MemoryReadByte(int64_t address);
    void MemoryWriteByte(int64_t address, uint8_t byte);
    void MemoryRead(int64_t address, int n, OctaBytes& out);
    void MemoryWrite(int64_t address, int n, const OctaBytes& in);
    void MemoryReadCode(int64_t address, OctaBytes& out);
    int64_t MemoryReadOcta(int64_t address);
    std::optional<std::string> MemoryShowHex(int64_t address, int n, HexMode mode);
    void MemoryLoadCodeFile(const std::filesystem::path& fileName, int64_t& address, bool dataMode);

    // Empties the Message of all three blocks and MemoryMessage.
    void ClearMessages();
};

}  // namespace mmix
