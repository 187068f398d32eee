// Replays the inputs of a fuzz target without the fuzzer, so that every build
// checks them as a regular test: every file of the corpus folder, then every
// file of the reproducer folder, each once, in the order of their names.
//   replay CORPUS-FOLDER [REPRODUCER-FOLDER]
// The corpus folder must hold at least one file; the reproducer folder may be
// absent (a target that never failed has none). A failing input ends the
// program the way the target fails, after its name was printed.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::absolute(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: " << argv[0] << " CORPUS-FOLDER [REPRODUCER-FOLDER]\n";
        return 2;
    }
    if (!fs::is_directory(argv[1])) {
        std::cerr << argv[1] << ": no such folder\n";
        return 1;
    }
    std::vector<fs::path> inputs = FilesIn(argv[1]);
    if (inputs.empty()) {
        std::cerr << argv[1] << ": no inputs\n";
        return 1;
    }
    if (argc == 3 && fs::is_directory(argv[2])) {
        std::vector<fs::path> reproducers = FilesIn(argv[2]);
        inputs.insert(inputs.end(), reproducers.begin(), reproducers.end());
    }
    // A target may change the current folder, so every name is absolute.
    for (const fs::path& input : inputs) {
        std::cerr << "replaying " << input.string() << '\n';
        const std::string bytes = Contents(input);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " inputs replayed\n";
    return 0;
}
