#include "app/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/large_buffer.h"

namespace difral {

namespace {

// What failed on which file, with the system's reason for the last call that failed.
FileError fileError(std::string_view what, const std::filesystem::path& file, int error) {
  return FileError(std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

// The file a path names once its symbolic links are followed, so a write replaces the link's
// target and keeps the link.
std::filesystem::path throughLinks(std::filesystem::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  throw fileError("cannot write", path, ELOOP);
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  AtomicFileWriter file(target);
  file.write(bytes);
  file.commit();
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target) : requested_(target) {}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (created_) ::unlink(temp_.c_str());
}

void AtomicFileWriter::open() {
  target_ = throughLinks(requested_);
  folder_ = target_.parent_path();
  if (folder_.empty()) folder_ = ".";

  // An existing file keeps its permissions; one the user may not write is not replaced.
  struct stat info {};
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists && ::access(target_.c_str(), W_OK) != 0)
    throw fileError("cannot write", target_, errno);

  // A short name of its own, whatever the length of the target's.
  temp_ = (folder_ / (std::string(kTemporaryPrefix) + "XXXXXX.tmp")).string();
  fd_ = ::mkstemps(temp_.data(), 4);
  if (fd_ < 0) throw fileError("cannot create a file in", folder_, errno);
  created_ = true;
  if (exists) {
    ::fchmod(fd_, info.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
}

void AtomicFileWriter::abandon(std::string_view what) {
  const int error = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  created_ = false;
  throw fileError(what, target_, error);
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (!created_) open();
  if (!writeAll(fd_, bytes)) abandon("cannot write");
  written_ += bytes.size();
  // The disk starts on what is written while the rest is being made, so the flush of commit()
  // has little left to wait for.
  constexpr std::size_t kFlushAhead = std::size_t{1} << 20;
  if (written_ - started_ >= kFlushAhead) {
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                      SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
}

void AtomicFileWriter::commit() {
  if (!created_) open();
  // Flushed before the rename: a power cut must not leave an empty file under the old name.
  if (::fsync(fd_) != 0) abandon("cannot write");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) abandon("cannot write");
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) abandon("cannot replace");
  created_ = false;
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::string readWholeFile(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a pipe that has no writer would wait for one.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw fileError("cannot open", file, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw NotARegularFile(file);
  }
  // One read into the string when the size holds; a file that grows meanwhile keeps reading,
  // one that shrinks ends early.
  std::string bytes;
  reserveLarge(bytes, static_cast<std::size_t>(info.st_size) + 1);
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw fileError("cannot read", file, error);
    }
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(size);
  return bytes;
}

}  // namespace difral
