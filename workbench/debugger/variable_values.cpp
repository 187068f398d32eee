#include "workbench/debugger/variable_values.h"

#include "compiler/types.h"
#include "machine/execution.h"

namespace tarn {

namespace {

// A character below the blank writes nothing one could see; Pascal writes
// it as its code.
bool ShowsNoGlyph(uint64_t code) {
    return (code & 0xFF) < 32;
}

std::string CodeText(uint64_t code) {
    return "#" + std::to_string(code & 0xFF);
}

// One value of a scalar type at a moment: where it lives, whether it had
// been written, and what WRITE passes to the ROM for it (the whole register
// of a register variable; the bytes in memory loaded with their sign).
struct Storage {
    int type = 0;
    int64_t address = -1;  // in main RAM, or
    int reg = -1;          // in a register
    int size = 0;
    bool initialized = false;  // a typed constant: it has its value from the start

    bool Set(const MachineMoment& at, const WriteMarks& writes) const {
        if (initialized) return true;
        return reg >= 0 ? writes.RegisterSet(reg, at.Steps)
                        : writes.BytesSet(address, size, at.Steps);
    }
    uint64_t Bits(const MachineMoment& at) const {
        if (reg >= 0) return at.Registers[static_cast<size_t>(reg)];
        uint64_t value = 0;
        for (int64_t a = address; a < address + size; ++a)
            value = value << 8 | (a >= 0 && a < static_cast<int64_t>(at.MainRam.size())
                                      ? at.MainRam[static_cast<size_t>(a)]
                                      : 0);
        return mmix::execution::SignExtend(value, size);
    }
};

VariableRow ValueRow(std::string name, const Storage& storage, const MachineMoment& now,
                     const MachineMoment& before, const WriteMarks& writes, RomValueText& text) {
    VariableRow row;
    row.Name = std::move(name);
    row.Type = pascal::TypeName(pascal::ScalarType(storage.type));
    row.Set = storage.Set(now, writes);
    const uint64_t bits = storage.Bits(now);
    if (!row.Set)
        row.Value = NotSetText;
    else if (pascal::ScalarType(storage.type) == pascal::TypeChar && ShowsNoGlyph(bits))
        row.Value = CodeText(bits);
    else
        row.Value = text.OfType(storage.type, bits);
    row.Changed = row.Set != storage.Set(before, writes) || bits != storage.Bits(before);
    return row;
}

}  // namespace

std::string IndexText(int indexType, int index) {
    switch (indexType) {
        case pascal::TypeChar:
            if (ShowsNoGlyph(static_cast<uint64_t>(index)) || index > 126)
                return CodeText(static_cast<uint64_t>(index));
            return std::string("'") + static_cast<char>(index) + "'";
        case pascal::TypeBoolean: return index ? "TRUE" : "FALSE";
        default: return std::to_string(index);
    }
}

std::vector<VariableRow> VariableRows(const pascal::SymbolTable& symbols, const MachineMoment& now,
                                      const MachineMoment& before, const WriteMarks& writes,
                                      RomValueText& text) {
    std::vector<VariableRow> rows;
    for (const pascal::DeclaredVariable& v : symbols.Variables) {
        const std::string name(1, v.Letter);
        Storage storage{v.Type, v.Address, v.Register, v.ElementSize, v.TypedConstant};
        if (!pascal::IsArrayType(v.Type)) {
            rows.push_back(ValueRow(name, storage, now, before, writes, text));
            continue;
        }
        VariableRow array;
        array.Name = name;
        array.Type = pascal::TypeName(v.Type);
        rows.push_back(array);
        for (int index = v.IndexMin; index <= v.IndexMax; ++index) {
            storage.address = v.Address + static_cast<int64_t>(index) * v.ElementSize;
            VariableRow element = ValueRow(name + "[" + IndexText(v.IndexType, index) + "]",
                                           storage, now, before, writes, text);
            element.Element = true;
            rows.push_back(element);
        }
    }
    return rows;
}

}  // namespace tarn
