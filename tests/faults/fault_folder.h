#pragma once
// The faults a save meets, and a folder that holds the files being saved:
// it prepares them for a fault, arms the fault for the write fault library
// while a save runs, and tells afterwards whether anything in it changed.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace faults {

enum class Fault {
    DeviceRunsFull,       // the device fills up during the write
    ReadOnlyFolder,       // the folder takes no new file
    TargetIsAFolder,      // the name is that of a folder
    TargetIsAFullDevice,  // the name leads to a full device (a new file there)
};

struct FaultCase {
    Fault fault;
    const char* name;
};

inline constexpr FaultCase FaultCases[] = {
    {Fault::DeviceRunsFull, "full device"},
    {Fault::ReadOnlyFolder, "read-only folder"},
    {Fault::TargetIsAFolder, "over a folder"},
    {Fault::TargetIsAFullDevice, "new file on a full device"},
};

// What a saved file held before the save; longer than the device lets grow.
inline constexpr const char* OldContent = "the file that was there before\r\n";
inline constexpr const char* WriteLimit = "20";

class FaultFolder {
  public:
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path operator/(std::string_view name) const { return folder_ / name; }
    void Write(std::string_view name, std::string_view content) { folder_.Write(name, content); }

    // Puts each target in the state the fault needs and notes the folder.
    void Prepare(Fault fault, const std::vector<std::string>& targets) {
        namespace fs = std::filesystem;
        fault_ = fault;
        for (const std::string& name : targets) {
            switch (fault) {
                case Fault::DeviceRunsFull:
                case Fault::ReadOnlyFolder: folder_.Write(name, OldContent); break;
                case Fault::TargetIsAFolder:
                    fs::create_directory(folder_ / name);
                    folder_.Write(name + "/inside", OldContent);
                    break;
                case Fault::TargetIsAFullDevice: fs::create_symlink("/dev/full", folder_ / name);
            }
        }
        before_ = Snapshot();
    }

    // The fault holds for the programs run while the object lives.
    struct Armed {
        explicit Armed(const FaultFolder& folder) {
            setenv("TARN_FAULT_FOLDER", folder.Path().c_str(), 1);
            if (folder.fault_ == Fault::DeviceRunsFull)
                setenv("TARN_FAULT_WRITE_LIMIT", WriteLimit, 1);
            if (folder.fault_ == Fault::ReadOnlyFolder) setenv("TARN_FAULT_READ_ONLY", "1", 1);
        }
        ~Armed() {
            unsetenv("TARN_FAULT_FOLDER");
            unsetenv("TARN_FAULT_WRITE_LIMIT");
            unsetenv("TARN_FAULT_READ_ONLY");
        }
        Armed(const Armed&) = delete;
        Armed& operator=(const Armed&) = delete;
    };

    // Every entry of the folder, with its content; the same as after Prepare
    // when the save lost nothing and left nothing behind.
    std::map<std::string, std::string> Snapshot() const {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Path())) {
            const std::string name = fs::relative(entry.path(), Path()).string();
            if (entry.is_symlink()) {
                entries[name] = "link to " + fs::read_symlink(entry.path()).string() +
                                (fs::is_character_file(entry.path()) ? ", a device" : "");
            } else if (entry.is_directory()) {
                entries[name] = "folder";
            } else {
                std::ifstream in(entry.path(), std::ios::binary);
                entries[name] = "file: " + std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return entries;
    }
    const std::map<std::string, std::string>& Before() const { return before_; }

  private:
    mmix::test::TempFolder folder_;
    Fault fault_ = Fault::DeviceRunsFull;
    std::map<std::string, std::string> before_;
};

}  // namespace faults
