// The assembler listing: address, assembler text and comment of every row of
// the code table, the title row first.

#include <algorithm>
#include <fstream>
#include <string>

#include "compiler/compile_result.h"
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

bool WriteAssemblerText(const CompileResult& result, const std::filesystem::path& fileName) {
    return mmix::SaveReplacing(fileName, [&result](const std::filesystem::path& path) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        const auto& rows = result.Code.Rows;
        const int last = std::min(result.LastRow, result.Code.RowCount() - 1);
        for (int i = 0; i <= last; ++i) file << ListingLine(rows[static_cast<size_t>(i)]) << "\r\n";
        file.close();
        return !file.fail();
    });
}

}  // namespace pascal
