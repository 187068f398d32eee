// tarnasm: assembles an MMIX source into a code file and a listing.
//   tarnasm SOURCE CODE-FILE LISTING-FILE [--max-bytes N]
// Every error is written with its line; nothing is written when there is one.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "common/file_text.h"
#include "machine/file_replacement.h"
#include "tools/asm/assembler.h"

namespace {

// Both files are written beside their targets first and take their places
// only when both were written, so a failed write leaves no partial file and
// keeps the files that were there before.
bool WriteBoth(const std::filesystem::path& code, const std::string& codeText,
               const std::filesystem::path& listing, const std::string& listingText) {
    mmix::FileReplacement codeFile(code);
    mmix::FileReplacement listingFile(listing);
    return common::WriteWholeFile(codeFile.WritePath(), codeText) &&
           common::WriteWholeFile(listingFile.WritePath(), listingText) && codeFile.Commit() &&
           listingFile.Commit();
}

int Usage() {
    std::cerr << "usage: tarnasm SOURCE CODE-FILE LISTING-FILE [--max-bytes N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) return Usage();
    long maxBytes = -1;
    if (argc == 6) {
        if (std::string(argv[4]) != "--max-bytes") return Usage();
        char* end = nullptr;
        maxBytes = std::strtol(argv[5], &end, 10);
        if (*end != '\0' || maxBytes < 0) return Usage();
    }
    const std::optional<std::string> source = common::ReadWholeFile(argv[1]);
    if (!source) {
        std::cerr << argv[1] << ": cannot read the file\n";
        return 1;
    }
    mmixasm::Assembly assembly = mmixasm::Assemble(*source);
    for (const mmixasm::AsmError& error : assembly.errors)
        std::cerr << argv[1] << ": " << mmixasm::ErrorText(error) << "\n";
    if (!assembly.ok()) return 1;
    if (maxBytes >= 0 && static_cast<long>(assembly.bytes.size()) > maxBytes) {
        std::cerr << argv[1] << ": " << assembly.bytes.size() << " bytes, more than the "
                  << maxBytes << " allowed\n";
        return 1;
    }
    if (!WriteBoth(argv[2], mmixasm::CodeFileText(assembly), argv[3],
                   mmixasm::ListingText(assembly))) {
        std::cerr << "cannot write " << argv[2] << " or " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
