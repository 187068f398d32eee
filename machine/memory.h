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

#include "machine/big_endian.h"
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

// A byte that a write stored, with the value it replaced.
struct StoredByte {
    int64_t Address = 0;
    uint8_t Old = 0;
    uint8_t New = 0;
    bool operator==(const StoredByte&) const = default;
};

// Where the writes note the bytes they store; null when nobody asks.
using StoreLog = std::vector<StoredByte>;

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
// The writes append each byte they store to log when one is given.
void BlockWriteByte(MemoryBlock& block, int64_t address, uint8_t byte, StoreLog* log = nullptr);
void BlockRead(MemoryBlock& block, int64_t address, int n, OctaBytes& out);
void BlockWrite(MemoryBlock& block, int64_t address, int n, const OctaBytes& in,
                StoreLog* log = nullptr);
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

    // While a log is set, the memory-level writes append every byte they
    // store to it, with the value it replaced; null ends the logging.
    void LogStoresInto(StoreLog* log) { storeLog_ = log; }

    // The storage of the byte at address, or null when no block holds it.
    // Bypasses every check and text: it puts back what a write stored.
    uint8_t* ByteStorage(int64_t address) {
        uint64_t offset;
        MemoryBlock* block = HoldingBlock(address, offset);
        return block == nullptr ? nullptr : block->Storage.data() + offset;
    }

    // The storage of an n-byte transfer at address (most significant byte
    // first) when the checked transfer would certainly succeed: the address
    // lies in a block that has no message, the transfer is aligned, inside
    // the block and big-endian, and for a write the block is writable. Then
    // MemoryMessage is emptied, as the checked transfer leaves it; otherwise
    // the result is null, nothing changes, and the caller takes the checked
    // operation, which produces the message and any partial transfer.
    uint8_t* DirectBytes(int64_t address, int n, bool write);

    // Whether the processor may fetch, load and store inside main RAM
    // straight in its storage, an address being its own offset: main RAM is
    // big-endian, begins at address 0 and no text is pending on it (which
    // would fail every transfer on it) or in MemoryMessage. A MemoryMessage
    // left by an earlier operation only sends one transfer to the checked
    // path, which empties it; so the common test stays one branch.
    bool MainRamOpen() const {
        const MemoryBlock& ram = Blocks[0];
        return (ram.Message.size() | MemoryMessage.size()) == 0 && ram.BigEndian &&
               ram.MinAddress == 0;
    }

  private:
    // Notes a direct write of the low n bytes of in at address, whose
    // storage is bytes, before it happens.
    void LogDirectStore(int64_t address, const uint8_t* bytes, int n, const OctaBytes& in);

    StoreLog* storeLog_ = nullptr;

    // The block holding address and the address's offset in it, or null;
    // like FindBlock, without a message.
    MemoryBlock* HoldingBlock(int64_t address, uint64_t& offset);
    uint8_t* DirectBytesIn(MemoryBlock& block, uint64_t offset, int n, bool write);

    // The byte-by-byte operations, for everything the direct path refuses.
    void CheckedRead(int64_t address, int n, OctaBytes& out);
    void CheckedWrite(int64_t address, int n, const OctaBytes& in);
    void CheckedReadCode(int64_t address, OctaBytes& out);
    int64_t CheckedReadOcta(int64_t address);
};

// The aligned transfers inside a block are the machine's hot path (every
// instruction fetch, every load and store), so they are inline here and
// touch only the storage and the emptied MemoryMessage.

namespace direct {

// Whether offset is a multiple of n; the usual counts are powers of two,
// which need no division.
inline bool Aligned(uint64_t offset, int n) {
    auto count = static_cast<uint64_t>(n);
    return (count & (count - 1)) == 0 ? (offset & (count - 1)) == 0 : offset % count == 0;
}

// The n bytes to the image (index 0 least significant, the rest zero).
inline void Take(const uint8_t* bytes, int n, OctaBytes& out) {
    out = ToOctaBytes(LoadBigEndian(bytes, n));
}

// The low n bytes of the image to memory.
inline void Put(uint8_t* bytes, int n, const OctaBytes& in) {
    StoreBigEndian(bytes, n, FromOctaBytes(in));
}

}  // namespace direct

inline MemoryBlock* MachineMemory::HoldingBlock(int64_t address, uint64_t& offset) {
    // A block's storage covers exactly MinAddress up to MaxAddress, so one
    // unsigned comparison tests both bounds. The blocks do not overlap; main
    // RAM, the busiest, comes first.
    for (MemoryBlock& block : Blocks) {
        offset = static_cast<uint64_t>(address) - static_cast<uint64_t>(block.MinAddress);
        if (offset < block.Storage.size()) return &block;
    }
    return nullptr;
}

inline uint8_t* MachineMemory::DirectBytesIn(MemoryBlock& block, uint64_t offset, int n,
                                             bool write) {
    if (n < 1 || n > 8 || !block.BigEndian || !block.Message.empty()) return nullptr;
    if (write && block.ReadOnly) return nullptr;
    if (offset + static_cast<uint64_t>(n) > block.Storage.size()) return nullptr;
    if (block.CheckAlignment && !direct::Aligned(offset, n)) return nullptr;
    MemoryMessage.clear();
    return block.Storage.data() + offset;
}

inline uint8_t* MachineMemory::DirectBytes(int64_t address, int n, bool write) {
    uint64_t offset;
    MemoryBlock* block = HoldingBlock(address, offset);
    return block == nullptr ? nullptr : DirectBytesIn(*block, offset, n, write);
}

inline void MachineMemory::MemoryRead(int64_t address, int n, OctaBytes& out) {
    if (const uint8_t* bytes = DirectBytes(address, n, false)) {
        direct::Take(bytes, n, out);
        return;
    }
    CheckedRead(address, n, out);
}

inline void MachineMemory::MemoryWrite(int64_t address, int n, const OctaBytes& in) {
    if (uint8_t* bytes = DirectBytes(address, n, true)) {
        if (storeLog_ != nullptr) [[unlikely]]
            LogDirectStore(address, bytes, n, in);
        direct::Put(bytes, n, in);
        return;
    }
    CheckedWrite(address, n, in);
}

inline void MachineMemory::MemoryReadCode(int64_t address, OctaBytes& out) {
    uint64_t offset;
    if (MemoryBlock* block = HoldingBlock(address, offset)) {
        int n = block->CodeBytes;
        if (const uint8_t* bytes = DirectBytesIn(*block, offset, n, false)) {
            direct::Take(bytes, n, out);
            return;
        }
    }
    CheckedReadCode(address, out);
}

inline int64_t MachineMemory::MemoryReadOcta(int64_t address) {
    uint64_t offset;
    // With word addressing the block reads elsewhere than the address itself.
    if (MemoryBlock* block = HoldingBlock(address, offset); block && !block->WordAddressing) {
        int n = block->DataBytes;
        if (const uint8_t* bytes = DirectBytesIn(*block, offset, n, false)) {
            OctaBytes value;
            direct::Take(bytes, n, value);
            return static_cast<int64_t>(FromOctaBytes(value));
        }
    }
    return CheckedReadOcta(address);
}

}  // namespace mmix
