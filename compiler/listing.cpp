// The assembler listing: address, assembler text and comment of every row of
// the code table, the title row first.

#include <algorithm>
#include <fstream>
#include <string>

#include "compiler/compiler.h"
#include "machine/file_replacement.h"

namespace pascal {

namespace {
constexpr size_t AsmField = 18;

std::string ListingLine(const ListingRow& row) {
    std::string asmText = row.AsmText.substr(0, AsmField);
    asmText.resize(AsmField, ' ');
    return row.AddressText.substr(0, 4) + " " + asmText + row.CommentText;
}
}  // namespace

bool Compiler::WriteAssemblerText(const std::filesystem::path& fileName) const {
    return mmix::SaveReplacing(fileName, [this](const std::filesystem::path& path) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const int last = std::min(RowNumber, CodeTable.RowCount());
        for (int i = 0; i < last; ++i)
            file << ListingLine(CodeTable.Rows[static_cast<size_t>(i)]) << "\r\n";
        file.close();
        return !file.fail();
    });
}

}  // namespace pascal
