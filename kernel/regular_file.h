// Opening a file that is read whole (a snapshot file, a library, a script):
// a regular file only, never blocking on a FIFO or a device, and when it
// cannot be had, the system's reason in words a user can act on.
//
// Header-only: the kernel and velta-sim both use it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace velta::files {

// What a file that is not a regular one is, for a message.
inline const char* file_type_name(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The reason `path` could not be opened with `error`: the system's, except
// that a symbolic link whose target is missing is called what it is.
inline std::string open_failure_reason(const std::string& path, int error) {
    struct stat link;
    if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char target[512];
        ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        target[n > 0 ? n : 0] = '\0';
        return std::string("a dangling symbolic link (to ") + target + ")";
    }
    return strerror(error);
}

// An open regular file: its descriptor (closed with the object) and size.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile() {
        if (fd_ >= 0) close(fd_);
    }

    // Opens `path` for reading; "" or the message, which names the file as
    // `what` ("design image", "script", ...). A FIFO or device is refused
    // without waiting for it: the open does not block, and the type is
    // checked before anything is read.
    std::string open(const std::string& path, const char* what) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return std::string("cannot open ") + what + " " + path + ": " + open_failure_reason(path, errno);
        struct stat st;
        if (fstat(fd_, &st) != 0) return std::string("cannot read ") + what + " " + path + ": " + strerror(errno);
        if (!S_ISREG(st.st_mode)) {
            return std::string("cannot read ") + what + " " + path + ": it is " + file_type_name(st.st_mode) +
                   ", not a regular file";
        }
        size_ = static_cast<uint64_t>(st.st_size);
        device_ = static_cast<uint64_t>(st.st_dev);
        inode_ = static_cast<uint64_t>(st.st_ino);
        return "";
    }

    int fd() const { return fd_; }
    uint64_t size() const { return size_; }
    // The file itself, whatever path led to it.
    uint64_t device() const { return device_; }
    uint64_t inode() const { return inode_; }

    // Reads n bytes at `offset`. Returns 0, or the errno of the failure
    // (EIO when the file ends first, as when it shrinks under the reader).
    int read_at(void* into, size_t n, uint64_t offset) const {
        auto* p = static_cast<uint8_t*>(into);
        while (n > 0) {
            ssize_t got = pread(fd_, p, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return errno;
            if (got == 0) return EIO;
            p += got;
            n -= static_cast<size_t>(got);
            offset += static_cast<uint64_t>(got);
        }
        return 0;
    }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
};

}  // namespace velta::files
