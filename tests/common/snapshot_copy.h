// A private copy of a built snapshot folder, DIR/velta.dir/<snapshot>/, that
// a test may break: opened with velta_host_open(DIR, ...).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace velta::test {

class SnapshotCopy {
public:
    // `tag` makes the folder's name unique among the test's copies. The copy
    // is made from velta.dir/<snapshot> under the current directory.
    SnapshotCopy(const std::string& snapshot, const std::string& tag)
        : snapshot_(snapshot),
          dir_(std::filesystem::temp_directory_path() / ("velta_" + tag + "_" + std::to_string(getpid()))) {
        reset();
    }
    ~SnapshotCopy() { std::filesystem::remove_all(dir_); }
    SnapshotCopy(const SnapshotCopy&) = delete;
    SnapshotCopy& operator=(const SnapshotCopy&) = delete;

    // Makes the copy afresh.
    void reset() const {
        namespace fs = std::filesystem;
        fs::remove_all(dir_);
        fs::create_directories(folder());
        for (const auto& e : fs::directory_iterator("velta.dir/" + snapshot_)) {
            fs::copy_file(e.path(), folder() / e.path().filename());
        }
    }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path folder() const { return dir_ / "velta.dir" / snapshot_; }
    std::filesystem::path file(const std::string& name) const { return folder() / name; }

private:
    std::string snapshot_;
    std::filesystem::path dir_;
};

}  // namespace velta::test
