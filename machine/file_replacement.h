#pragma once
// Saving a file so that a failed save never destroys the file that was there
// before: the new content is written to a temporary file beside the target,
// and that file takes the target's place only once it was written whole.
// Every program saves its files this way.
//
//     mmix::FileReplacement file(target);
//     bool saved = Write(file.WritePath()) && file.Commit();
//
// A target that is a device or a pipe (such as /dev/stdout) is written
// directly, as there is nothing to keep; a link is followed, so the file it
// leads to is replaced and the link stays.

#include <filesystem>
#include <functional>
#include <string_view>

namespace mmix {

class FileReplacement {
  public:
    explicit FileReplacement(const std::filesystem::path& target);
    // Removes the temporary file unless it took the target's place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new content goes; empty when the target cannot be saved (it is
    // a folder, or its folder takes no new file), so that a write fails.
    const std::filesystem::path& WritePath() const { return writePath_; }
    // Puts the written file in place of the target, with the old file's
    // permissions; false when it cannot (nothing has changed then).
    bool Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path writePath_;
    bool temporary_ = false;  // writePath_ is a temporary file of ours
};

// Saves the target through `write`, which writes the whole content to the path
// it is given and tells whether it succeeded.
bool SaveReplacing(const std::filesystem::path& target,
                   const std::function<bool(const std::filesystem::path&)>& write);
// Saves the target with `bytes` as its whole content.
bool SaveReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace mmix
