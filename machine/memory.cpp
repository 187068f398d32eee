// The memory blocks and the memory map. A transfer that is certain to
// succeed takes the direct path inlined in memory.h; the others come here,
// where every multi-byte transfer goes byte by byte through the checked byte
// operations, so a transfer that fails part-way keeps the bytes moved before
// the failing one.

#include "machine/memory.h"

#include <new>

#include "machine/code_file.h"

namespace mmix {

// Stores the bytes of the machine's memory blocks and reports failures as texts instead of
// exceptions or return codes. The memory-level methods pick a block by address, hand the transfer
// to the matching block function and then copy that block's Message into MemoryMessage, so a
// success also empties MemoryMessage. A pending block Message is shared state: it stops later
// multi-byte transfers on that block until something empties it. Start-up has to run first,
// because a default block spans no addresses. The table below is indexed by MemoryMessageNumber,
// so its order must follow that enum.
const std::array<const char*, 14> MemoryMessages = {
    "",
    "bad memory block: address Max <= Min",
    "bad memory block: alignment error",
    "no computer memory to create block",
    "reading memory: address < Min",
    "reading memory: adrress > Max",
    "reading memory: alignment error",
    "writing to memory: address < Min",
    "writing to memory: adrress > Max",
    "writing to memory: alignment error",
    "writing to memory: memory is READ ONLY",
    "reading code file: file not found ",
    "reading code file: too long line ",
    "reading code file: not HEX in line ",
};

namespace {

// The storage size is held in 16 bits; larger blocks are refused as if the
// memory were short.
constexpr uint64_t kLargestBlock = 0xFFFF;

// Replaces the old text rather than adding to it, so the latest failure is the one that shows. The
// multi-byte loops stop at the first failing byte, which keeps that byte's text in place.
void SetMessage(std::string& target, std::string_view text) {
    target.assign(text.substr(0, MaxMessageLength));
}

// A byte message names the failing address.
void SetAddressMessage(MemoryBlock& block, MemoryMessageNumber number, int64_t address) {
    // The result looks like the table text, a space and the address in parentheses. The cast hands
    // HexText the raw bit pattern, since addresses in system RAM and ROM are negative as int64_t.
    std::string text = MemoryMessages[number];
    text += " (";
    text += HexText(static_cast<uint64_t>(address), 8, KeepZeros);
    text += ")";
    SetMessage(block.Message, text);
}

// Rounds up to whole bytes: 64 bits give 8, 12 bits give 1 + 1 = 2, and 0 bits give 0.
uint8_t BytesOf(uint8_t bits) {
    return static_cast<uint8_t>(bits / 8 + (bits % 8 != 0 ? 1 : 0));
}

// Whether (address - MinAddress) mod n is not 0, without overflow for any
// address. A count outside 1..8 counts as misaligned: no transfer has it.
bool Misaligned(const MemoryBlock& block, int64_t address, int n) {
    // This test comes before the CheckAlignment test, so a bad count is refused even in a block
    // that does not check alignment. It also keeps the index into OctaBytes within eight bytes and
    // the modulo below away from zero.
    if (n < 1 || n > 8) return true;
    if (!block.CheckAlignment) return false;
    // Alignment is measured from the start of the block, not from address 0: 6 bytes past
    // MinAddress with n = 4 leaves 2 and is misaligned. The 128-bit type holds the distance
    // between two far-apart 64-bit addresses, and a negative distance still gives a nonzero
    // remainder when it is misaligned.
    __int128 distance = static_cast<__int128>(address) - block.MinAddress;
    return distance % n != 0;
}

// Adds in unsigned arithmetic, where running past the largest address wraps around; the same
// signed addition would be undefined behaviour. A wrapped address then meets the ordinary bounds
// checks.
int64_t Offset(int64_t address, int delta) {
    return static_cast<int64_t>(static_cast<uint64_t>(address) + static_cast<uint64_t>(delta));
}

}  // namespace

// Checks the bounds, then the alignment, then the size, and stops at the first failure with only
// block.Message changed. The range is half-open: max is the first address after the block. Success
// does not empty an older Message, so a caller that judges the outcome by Message must pass a
// block whose Message is empty, as InitMachineMemory does.
void CreateBlock(int64_t min, int64_t max, bool bigEndian, bool checkAlignment, bool readOnly,
                 uint8_t dataBits, uint8_t codeBits, bool wordAddressing, MemoryBlock& block) {
    if (min >= max) {
        SetMessage(block.Message, MemoryMessages[BadBlockBounds]);
        return;
    }
    uint8_t bytes = BytesOf(dataBits);
    // Both ends must be multiples of the data size, so that the block holds a whole number of data
    // items. The zero test stands first because the modulo would otherwise divide by zero when
    // dataBits is 0.
    if (checkAlignment && (bytes == 0 || min % bytes != 0 || max % bytes != 0)) {
        SetMessage(block.Message, MemoryMessages[BadBlockAlignment]);
        return;
    }
    // The unsigned difference is exact even when min is negative and max is positive, where a
    // signed subtraction could overflow.
    uint64_t size = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    std::vector<uint8_t> storage;
    // The limit is tested before the allocation, so an oversized request never reaches resize. A
    // size of 0xFFFF still passes and 0x10000 is refused.
    bool room = size <= kLargestBlock;
    if (room) {
        try {
            // The storage is built in a local vector, so a failed allocation leaves the block's
            // own storage alone. New bytes start as zero.
            storage.resize(size);
        } catch (const std::bad_alloc&) {
            room = false;
        }
    }
    if (!room) {
        SetMessage(block.Message, MemoryMessages[NoMemoryForBlock]);
        return;
    }
    // Nothing can be refused from here on, so the fields are set together and the bounds always
    // agree with the storage size. HoldingBlock relies on that agreement when it tests only the
    // size.
    block.MinAddress = min;
    block.MaxAddress = max;
    block.BigEndian = bigEndian;
    block.CheckAlignment = checkAlignment;
    block.ReadOnly = readOnly;
    block.DataBits = dataBits;
    block.DataBytes = bytes;
    block.WordAddressing = wordAddressing;
    block.CodeBits = codeBits;
    block.CodeBytes = BytesOf(codeBits);
    block.Storage = std::move(storage);
}

// Works on the storage directly, so it ignores ReadOnly, keeps Message and writes nothing to a
// store log.
void ClearBlock(MemoryBlock& block) {
    std::fill(block.Storage.begin(), block.Storage.end(), 0);
}

void FillBlockPattern(MemoryBlock& block) {
    for (size_t k = 0; k < block.Storage.size(); ++k) {
        // The value is the distance between the low byte of the offset and its 256-byte page
        // number. Offset 258 gives |2 - 1| = 1 and offset 768 gives |0 - 3| = 3. Blocks stay below
        // 0x10000 bytes, so the page number is at most 255 and the result fits in a byte.
        int difference = static_cast<int>(k % 256) - static_cast<int>(k / 256);
        block.Storage[k] = static_cast<uint8_t>(difference < 0 ? -difference : difference);
    }
}

// Looks only at the bounds and not at a pending Message, so it still delivers the byte when an
// older text is present. A returned 0 can be stored data or a failure; only Message tells them
// apart, and it does so reliably only if it was empty before the call.
uint8_t BlockReadByte(MemoryBlock& block, int64_t address) {
    if (address < block.MinAddress) {
        SetAddressMessage(block, ReadBelowMin, address);
        return 0;
    }
    if (address >= block.MaxAddress) {
        SetAddressMessage(block, ReadAboveMax, address);
        return 0;
    }
    // The unsigned subtraction turns an address into a storage index. For a block starting at
    // 0xEA00000000000000, address 0xEA00000000000010 becomes index 16.
    return block.Storage[static_cast<uint64_t>(address) - static_cast<uint64_t>(block.MinAddress)];
}

// The bounds are tested before ReadOnly, so an address outside a read-only block is reported as
// out of range. A refused write changes no byte and adds no log entry.
void BlockWriteByte(MemoryBlock& block, int64_t address, uint8_t byte, StoreLog* log) {
    if (address < block.MinAddress) {
        SetAddressMessage(block, WriteBelowMin, address);
    } else if (address >= block.MaxAddress) {
        SetAddressMessage(block, WriteAboveMax, address);
    } else if (block.ReadOnly) {
        SetAddressMessage(block, WriteReadOnly, address);
    } else {
        uint8_t& stored =
            block.Storage[static_cast<uint64_t>(address) - static_cast<uint64_t>(block.MinAddress)];
        // The entry must be made before the assignment below, because stored still holds the old
        // value only until then.
        if (log != nullptr) log->push_back({address, stored, byte});
        stored = byte;
    }
}

void BlockRead(MemoryBlock& block, int64_t address, int n, OctaBytes& out) {
    // Zeroing first means that after a refused or broken-off read the bytes not reached are 0
    // instead of leftovers from the caller.
    out = OctaBytes{};
    if (Misaligned(block, address, n)) {
        SetMessage(block.Message, MemoryMessages[ReadAlignment]);
        return;
    }
    // A message left by an earlier failure stops the transfer before its first byte.
    for (int i = 0; i < n && block.Message.empty(); ++i) {
        // Index 0 of the image is the least significant byte, so a big-endian block is read from
        // its highest address down. With n = 4 at address 0x100, out[0] comes from 0x103 and
        // out[3] from 0x100. A big-endian transfer that runs past the end therefore fails on its
        // first byte.
        out[i] = BlockReadByte(block, Offset(address, block.BigEndian ? n - 1 - i : i));
    }
}

// Uses the same byte order as BlockRead, so a value written and read back with the same n is
// unchanged. The misalignment test comes before the first byte, so that failure stores nothing,
// while a bounds failure can come after some bytes are stored and logged.
void BlockWrite(MemoryBlock& block, int64_t address, int n, const OctaBytes& in, StoreLog* log) {
    if (Misaligned(block, address, n)) {
        SetMessage(block.Message, MemoryMessages[WriteAlignment]);
        return;
    }
    for (int i = 0; i < n && block.Message.empty(); ++i) {
        BlockWriteByte(block, Offset(address, block.BigEndian ? n - 1 - i : i), in[i], log);
    }
}

void BlockReadCode(MemoryBlock& block, int64_t address, OctaBytes& out) {
    // The count comes from the block: 32 code bits mean 4 bytes. A block whose CodeBytes lies
    // outside 1..8 gets the alignment text from BlockRead.
    BlockRead(block, address, block.CodeBytes, out);
}

int64_t BlockReadOcta(MemoryBlock& block, int64_t address) {
    if (block.WordAddressing) {
        // Under word addressing the address counts data items, so item 3 of 8 bytes starts at byte
        // address 24. The product is formed unsigned so that a huge address wraps instead of
        // overflowing.
        address = static_cast<int64_t>(static_cast<uint64_t>(address) * block.DataBytes);
    }
    OctaBytes value;
    BlockRead(block, address, block.DataBytes, value);
    // Drops the bytes of a partial read: a caller gets the whole value or 0. An older text that
    // was still pending also leads to 0, as it stops BlockRead before the first byte.
    if (!block.Message.empty()) return 0;
    return static_cast<int64_t>(FromOctaBytes(value));
}

std::optional<std::string> BlockShowHex(MemoryBlock& block, int64_t address, int n, HexMode mode) {
    // Unlike BlockRead on its own, this call cannot be stopped by an earlier failure. The older
    // text is lost, and after the call Message speaks of this read alone.
    block.Message.clear();
    OctaBytes value;
    BlockRead(block, address, n, value);
    if (!block.Message.empty()) return std::nullopt;
    return HexText(value, n, mode);
}

// The order matters: every block is reset and created, the contents are filled, the ROM image is
// loaded, and only then is the ROM closed to writes. A creation failure returns at once with
// loadFailed false, while a load failure still finishes the set-up and is marked by loadFailed.
StartupReport MachineMemory::InitMachineMemory(const std::filesystem::path& dataFolder) {
    static constexpr std::array<const char*, 3> kNames = {"main RAM", "system RAM", "ROM"};
    static constexpr std::array<int64_t, 3> kStarts = {MainRamStart, SystemRamStart, RomStart};
    StartupReport report;
    // A second start-up rebuilds from scratch: no text of the old blocks stays.
    MemoryMessage.clear();
    for (int k = 0; k < 3; ++k) {
        // A fresh block starts with an empty Message, which lets the loop below read any text as a
        // failure of this creation.
        Blocks[k] = MemoryBlock{};
        BlockNames[k] = kNames[k];
        CreateBlock(kStarts[k], kStarts[k] + BlockSize, true, true, false, 64, 32, false,
                    Blocks[k]);
    }
    // Reports the first failing block in the order main RAM, system RAM, ROM, and leaves before
    // any contents are filled in.
    for (const MemoryBlock& block : Blocks) {
        if (!block.Message.empty()) {
            report.message = block.Message;
            return report;
        }
    }
    FillBlockPattern(Block(1));
    ClearBlock(Block(2));
    ClearBlock(Block(3));
    // MemoryLoadCodeFile takes the address by non-const reference, so the constant RomStart needs
    // a variable to stand in for it.
    int64_t address = RomStart;
    MemoryLoadCodeFile(dataFolder / RomFileName, address, false);
    if (!Block(3).Message.empty()) {
        report.message = Block(3).Message;
        report.loadFailed = true;
    }
    // Set only after the load, because BlockWriteByte refuses stores to a read-only block. This
    // runs after a failed load as well, so the ROM ends up read-only either way.
    Block(3).ReadOnly = true;
    return report;
}

// Compares signed addresses against half-open ranges: 0x3FF lies in main RAM, while 0x400 lies in
// no block and gives 0. A hit leaves MemoryMessage as it was; the callers then overwrite it with
// the block's Message.
int MachineMemory::FindBlock(int64_t address) {
    int result = 0;
    for (int k = 1; k <= 3; ++k) {
        if (Block(k).MinAddress <= address && address < Block(k).MaxAddress) result = k;
    }
    if (result == 0) SetMessage(MemoryMessage, InvalidMemoryAddress);
    return result;
}

uint8_t MachineMemory::MemoryReadByte(int64_t address) {
    int k = FindBlock(address);
    if (k == 0) return 0;
    uint8_t byte = BlockReadByte(Block(k), address);
    // Copied on success too, which is how an older MemoryMessage gets emptied. If the block still
    // has a pending text, that text is copied although the byte was read.
    MemoryMessage = Block(k).Message;
    return byte;
}

// Passes storeLog_ on, so the store is noted when a log is set. An address outside the blocks
// stores nothing and leaves only the text from FindBlock.
void MachineMemory::MemoryWriteByte(int64_t address, uint8_t byte) {
    int k = FindBlock(address);
    if (k == 0) return;
    BlockWriteByte(Block(k), address, byte, storeLog_);
    MemoryMessage = Block(k).Message;
}

// The block is chosen by the first address alone, so a transfer that runs past the end of a block
// fails there and does not continue in another one. When no block is found, out keeps what the
// caller had in it, whereas a refusal inside BlockRead leaves it zeroed.
void MachineMemory::CheckedRead(int64_t address, int n, OctaBytes& out) {
    int k = FindBlock(address);
    if (k == 0) return;
    BlockRead(Block(k), address, n, out);
    MemoryMessage = Block(k).Message;
}

void MachineMemory::CheckedWrite(int64_t address, int n, const OctaBytes& in) {
    int k = FindBlock(address);
    if (k == 0) return;
    // Logging happens byte by byte inside BlockWriteByte, so after a partial write the log lists
    // exactly the bytes that were stored.
    BlockWrite(Block(k), address, n, in, storeLog_);
    MemoryMessage = Block(k).Message;
}

// The transfer size is not known until the block is found, since it comes from that block's
// CodeBytes.
void MachineMemory::CheckedReadCode(int64_t address, OctaBytes& out) {
    int k = FindBlock(address);
    if (k == 0) return;
    BlockReadCode(Block(k), address, out);
    MemoryMessage = Block(k).Message;
}

// Returns 0 for every failure, so a caller has to look at MemoryMessage to tell a stored zero from
// a failed read.
int64_t MachineMemory::CheckedReadOcta(int64_t address) {
    int k = FindBlock(address);
    if (k == 0) return 0;
    int64_t value = BlockReadOcta(Block(k), address);
    MemoryMessage = Block(k).Message;
    return value;
}

// Because BlockShowHex empties the block's Message first, a successful call also removes an older
// text from the block and from MemoryMessage.
std::optional<std::string> MachineMemory::MemoryShowHex(int64_t address, int n, HexMode mode) {
    int k = FindBlock(address);
    if (k == 0) return std::nullopt;
    std::optional<std::string> text = BlockShowHex(Block(k), address, n, mode);
    MemoryMessage = Block(k).Message;
    return text;
}

void MachineMemory::MemoryLoadCodeFile(const std::filesystem::path& fileName, int64_t& address,
                                       bool dataMode) {
    // The start address alone selects the block, and LoadCodeFile is given that one block. If no
    // block holds the address, the file is not touched and address keeps its value.
    int k = FindBlock(address);
    if (k == 0) return;
    LoadCodeFile(fileName, address, dataMode, Block(k));
    MemoryMessage = Block(k).Message;
}

// Must run before the bytes are overwritten, because bytes still points at the old values. It uses
// storeLog_ without a test, so the caller checks for null first, as MemoryWrite does.
void MachineMemory::LogDirectStore(int64_t address, const uint8_t* bytes, int n,
                                   const OctaBytes& in) {
    // The most significant byte goes to the lowest address.
    for (int i = 0; i < n; ++i) {
        // With n = 4 the lowest address receives in[3] and the highest in[0], matching what
        // direct::Put is about to store. Entries run from low to high address, while the checked
        // path logs a big-endian write from high to low, so a reader of the log should go by
        // Address and not by position.
        storeLog_->push_back({Offset(address, i), bytes[i], in[n - 1 - i]});
    }
}

// Both levels have to be emptied: a text left in a block would keep stopping its multi-byte
// transfers and bar it from the direct path, and one left in MemoryMessage would keep MainRamOpen
// false.
void MachineMemory::ClearMessages() {
    for (MemoryBlock& block : Blocks) block.Message.clear();
    MemoryMessage.clear();
}

}  // namespace mmix
