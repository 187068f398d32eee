#include "machine/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "common/file_text.h"

namespace mmix {

namespace fs = std::filesystem;

namespace {

constexpr int TemporaryAttempts = 16;
constexpr mode_t NewFileMode = 0666;  // less the umask, as for any new file

// A new empty file beside the target, under a name no file has; empty when
// the folder takes no new file.
fs::path CreateTemporary(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device random;
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        const fs::path name =
            folder / ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0) {
            close(fd);
            return name;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

// Waits until the file's content is on its device: a device that has run out
// of space may say so only now.
bool Settled(const fs::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target) : target_(target) {
    std::error_code error;
    if (fs::is_symlink(target_, error)) {
        fs::path resolved = fs::canonical(target_, error);
        if (!error) target_ = std::move(resolved);
    }
    const fs::file_status status = fs::status(target_, error);
    if (fs::is_directory(status)) return;
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        writePath_ = target_;
        return;
    }
    writePath_ = CreateTemporary(target_);
    temporary_ = !writePath_.empty();
    if (temporary_ && fs::exists(status)) fs::permissions(writePath_, status.permissions(), error);
}

FileReplacement::~FileReplacement() {
    std::error_code ignored;
    if (temporary_) fs::remove(writePath_, ignored);
}

bool FileReplacement::Commit() {
    if (writePath_.empty()) return false;
    if (!temporary_) return true;
    if (!Settled(writePath_)) return false;
    std::error_code error;
    fs::rename(writePath_, target_, error);
    if (error) return false;
    temporary_ = false;
    return true;
}

bool SaveReplacing(const fs::path& target, const std::function<bool(const fs::path&)>& write) {
    FileReplacement file(target);
    return !file.WritePath().empty() && write(file.WritePath()) && file.Commit();
}

bool SaveReplacing(const fs::path& target, std::string_view bytes) {
    return SaveReplacing(target, [bytes](const fs::path& path) {
        return common::WriteWholeFile(path, bytes);
    });
}

}  // namespace mmix
