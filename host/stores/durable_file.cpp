/*
 * Writes files so that readers see either the old or the new content whole, clears temporaries
 * left by crashed writes, reads regular files under a size cap without blocking, and renames an
 * unusable file to a free name. `temporary_name_prefix` is the link between
 * `replace_file_durably`, which names its temporaries with it, and `remove_stale_temporaries`,
 * which deletes old files carrying it. `FdCloser` closes each opened descriptor on every return
 * path.
 */
#include "host/stores/durable_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace orvane {
namespace fs = std::filesystem;
namespace {

std::string errno_text(int err) { return std::string(std::strerror(err)); }

// Owns one descriptor: the destructor closes it unless `close_now` already did, which sets `fd_`
// to -1 so it is not closed twice.
class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close (delayed write errors on some file systems) is reported.
  int close_now() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Loops because `write` may accept fewer bytes than asked; EINTR retries, and any other failure
// returns false with `errno` still set for the caller.
bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A bare name such as "cache.json" has an empty parent, so "." is used, keeping the temporary in
// the same directory as the target and the rename within one file system.
fs::path directory_of(const fs::path& target) {
  auto dir = target.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

}  // namespace

// For "/data/cache.json" this gives "cache.json.tmp-".
std::string temporary_name_prefix(const fs::path& target) { return target.filename().string() + ".tmp-"; }

std::expected<void, std::string> replace_file_durably(const fs::path& target, std::string_view bytes) {
  const fs::path dir = directory_of(target);
  std::string tmp_name = (dir / (temporary_name_prefix(target) + "XXXXXX")).string();
  // `mkostemp` needs a writable, NUL-terminated buffer ending in "XXXXXX" and overwrites those six
  // characters with a unique suffix.
  std::vector<char> tmp_buf(tmp_name.begin(), tmp_name.end());
  tmp_buf.push_back('\0');
  FdCloser fd(::mkostemp(tmp_buf.data(), O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(errno_text(errno));
  const fs::path tmp_path(tmp_buf.data());
  // The error number is passed in so that `unlink` cannot change the reported `errno`.
  auto fail = [&](int err) -> std::expected<void, std::string> {
    ::unlink(tmp_path.c_str());
    return std::unexpected(errno_text(err));
  };
  if (::fchmod(fd.get(), 0600) != 0) return fail(errno);
  if (!write_all(fd.get(), bytes)) return fail(errno);
  // The data must reach the disk before the rename makes the name point at it, or a crash could
  // leave the target empty.
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.close_now() != 0) return fail(errno);
  // No fsync of the directory: after a power loss the rename may be undone, which leaves the previous whole
  // file (acceptable for a cache) at half the cost of every write on the main thread.
  if (::rename(tmp_path.c_str(), target.c_str()) != 0) return fail(errno);
  return {};
}

void remove_stale_temporaries(const fs::path& target, std::chrono::seconds min_age) {
  const std::string prefix = temporary_name_prefix(target);
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  // Every call uses error codes, so nothing throws; the scan stops at the first iteration error.
  for (fs::directory_iterator it(directory_of(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // `rfind` from position 0 is a starts-with test.
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code time_ec;
    auto modified = fs::last_write_time(it->path(), time_ec);
    // With `min_age` at 60 s, a temporary modified 20 s ago is kept; one whose time cannot be read
    // is kept too.
    if (time_ec || now - modified < min_age) continue;
    std::error_code rm_ec;
    fs::remove(it->path(), rm_ec);
  }
}

std::expected<std::string, ReadError> read_regular_file(const fs::path& path, std::size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  FdCloser fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    int err = errno;
    if (err == ENOENT) return std::unexpected(ReadError{ReadFailure::Missing, errno_text(err)});
    if (err == EISDIR) return std::unexpected(ReadError{ReadFailure::NotRegular, "it is a directory"});
    return std::unexpected(ReadError{ReadFailure::Unreadable, errno_text(err)});
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(ReadError{ReadFailure::Unreadable, errno_text(errno)});
  if (!S_ISREG(st.st_mode)) return std::unexpected(ReadError{ReadFailure::NotRegular, "it is not a regular file"});
  // Checked before allocating, so an oversized file costs no memory.
  if (static_cast<unsigned long long>(st.st_size) > max_bytes)
    return std::unexpected(ReadError{ReadFailure::TooLarge, std::to_string(st.st_size) + " bytes, over the limit of " +
                                                                std::to_string(max_bytes) + " bytes"});
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // Read up to one byte past the limit so a file that grew since fstat is still caught.
  while (true) {
    if (got == text.size()) {
      if (text.size() > max_bytes) break;
      // With `max_bytes` 100 and a size of 80, the first 80 bytes fill the buffer, which then
      // grows to 101; reaching 101 bytes means the file grew past the limit.
      text.resize(std::min(max_bytes + 1, text.size() + 65536));
    }
    ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(ReadError{ReadFailure::Unreadable, errno_text(errno)});
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes)
    return std::unexpected(
        ReadError{ReadFailure::TooLarge, "over the limit of " + std::to_string(max_bytes) + " bytes"});
  text.resize(got);
  return text;
}

std::expected<fs::path, std::string> set_file_aside(const fs::path& path) {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  const std::string base = path.string() + ".corrupt-" + std::to_string(secs);
  for (int attempt = 1; attempt <= 100; ++attempt) {
    fs::path aside = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    // RENAME_NOREPLACE fails with EEXIST when the name is taken, so the next suffix is tried.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EINVAL) {  // a file system without no-replace renames: check, then rename
      std::error_code ec;
      if (fs::exists(aside, ec)) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    // EEXIST falls through to the next attempt; any other error ends the search.
    if (errno != EEXIST) return std::unexpected(errno_text(errno));
  }
  return std::unexpected(std::string("too many files set aside already"));
}

}  // namespace orvane
