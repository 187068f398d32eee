#pragma once
// The data directives BYTE, WYDE, TETRA, OCTA and TEXT.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/asm/operands.h"

namespace mmixasm {

bool IsDataDirective(const std::string& operation);

struct DataLayout {
    int64_t size = 0;
    int64_t alignment = 1;
    std::string error;
};

// Size and alignment, known before any label is.
DataLayout LayOutData(const std::string& operation, const std::vector<std::string>& operands);

struct DataBytes {
    std::vector<uint8_t> bytes;
    std::string error;
};

DataBytes EncodeData(const std::string& operation, const std::vector<std::string>& operands,
                     int64_t address, const SymbolLookup& lookup);

}  // namespace mmixasm
