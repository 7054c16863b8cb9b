#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bilvano {

ExclusiveFileLock::~ExclusiveFileLock() { release(); }

ExclusiveFileLock::Result ExclusiveFileLock::acquire(const std::filesystem::path& path,
                                                     std::string_view content) {
  release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    lastError_ = errno;
    return (errno == EACCES || errno == EBUSY) ? Result::HeldElsewhere : Result::Failed;
  }
  // An open-file-description lock: it belongs to this open, so a second open in the same
  // process is refused too, and the kernel drops it when the descriptor closes or the
  // process ends. Over NFS and SMB the request travels to the server's lock manager.
  struct flock request {};
  request.l_type = F_WRLCK;
  request.l_whence = SEEK_SET;
  request.l_start = 0;
  request.l_len = 0;
  if (::fcntl(fd, F_OFD_SETLK, &request) != 0) {
    lastError_ = errno;
    ::close(fd);
    return (lastError_ == EAGAIN || lastError_ == EACCES) ? Result::HeldElsewhere
                                                          : Result::Failed;
  }
  // Only the holder rewrites the content, so a refused attempt never clobbers it.
  if (::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, content.data(), content.size(), 0) != static_cast<ssize_t>(content.size())) {
    lastError_ = errno;
    ::close(fd);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void ExclusiveFileLock::release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

} // namespace bilvano
