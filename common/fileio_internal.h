#pragma once
// Helpers shared by the reading and the writing half of fileio; not for other modules.

#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace fileio::detail {

std::string folderOf(const std::string& path);
std::string baseNameOf(const std::string& path);
std::string systemReason(int err);
// Why a file of this kind cannot be read or replaced; empty for a regular file.
std::string kindReason(mode_t mode);

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now; false (with errno set) when the system reports a failure.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

} // namespace fileio::detail
