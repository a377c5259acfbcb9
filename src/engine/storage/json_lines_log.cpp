/*
 * Appends JSON records to a file that is opened on the first write and rotated when full. size_
 * tracks the end of the last whole record; it decides when to rotate and where to cut back after a
 * failed write. A closed file, fd_ at -1, is reopened by the next Append(), which measures it
 * again and cuts a torn end. Append() holds the mutex around all file work; the private helpers
 * rely on that and do not lock.
 */
#include "engine/storage/json_lines_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

WriteResult WriteFailure(const std::string& what, const std::filesystem::path& path) {
  return {what + " " + path.string() + ": " + std::strerror(errno)};
}

// Offset just past the last newline at or before `size`, 0 when there is none.
off_t EndOfLastLine(int fd, off_t size) {
  char chunk[4096];
  off_t end = size;
  while (end > 0) {
    // Searches backwards in blocks: a file of 10000 bytes is read from 5904, then 1808, then 0
    // until a newline turns up.
    const off_t start = end > off_t(sizeof chunk) ? end - off_t(sizeof chunk) : 0;
    const ssize_t n = ::pread(fd, chunk, size_t(end - start), start);
    // -1 marks a failed read, kept apart from 0, which means the whole file is one torn record.
    if (n <= 0) return -1;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (chunk[i] == '\n') return start + i + 1;
    end = start;
  }
  return 0;
}

}  // namespace

JsonLinesLog::JsonLinesLog(std::filesystem::path path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesLog::~JsonLinesLog() { Close(); }

std::filesystem::path JsonLinesLog::RotatedPath() const {
  std::filesystem::path rotated = path_;
  rotated += ".1";
  return rotated;
}

void JsonLinesLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

WriteResult JsonLinesLog::Open() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // O_APPEND puts each write at the current end, so nothing needs to seek after a truncation.
  // Reading is needed for the check of the tail.
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return WriteFailure("cannot open", path_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    WriteResult failure = WriteFailure("cannot stat", path_);
    Close();
    return failure;
  }
  size_ = size_t(st.st_size);
  return CutTornTail();
}

WriteResult JsonLinesLog::CutTornTail() {
  char last = '\n';
  if (size_ == 0 || ::pread(fd_, &last, 1, off_t(size_ - 1)) != 1 || last == '\n') return {};
  // In a 6-byte file whose only newline is at offset 2, keep is 3 and the last 3 bytes go.
  const off_t keep = EndOfLastLine(fd_, off_t(size_));
  if (keep < 0 || ::ftruncate(fd_, keep) != 0 || ::fdatasync(fd_) != 0) {
    WriteResult failure = WriteFailure("cannot cut the torn last record of", path_);
    Close();
    return failure;
  }
  Log::Warn("dropped " + std::to_string(size_ - size_t(keep)) + " bytes of a torn record at the end of " +
            path_.string());
  size_ = size_t(keep);
  return {};
}

WriteResult JsonLinesLog::Rotate() {
  // An open descriptor would follow the file to its new name. If the rename fails, fd_ stays -1
  // and the next Append() starts over from Open().
  Close();
  if (::rename(path_.c_str(), RotatedPath().c_str()) != 0) return WriteFailure("cannot rotate", path_);
  if (!AtomicFile::SyncFolder(path_.parent_path())) return WriteFailure("cannot sync folder of", path_);
  return Open();
}

WriteResult JsonLinesLog::Append(const nlohmann::ordered_json& record) {
  // dump() escapes control characters, so a record never spans lines; bad UTF-8 is replaced
  // rather than thrown on.
  const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  // The record is turned into text before the lock, so threads wait only for file work.
  std::lock_guard lock(mutex_);
  if (fd_ < 0)
    if (WriteResult opened = Open(); !opened) return opened;
  // With a limit of 100, 80 + 20 still fits and 90 + 20 rotates. An empty file takes a record of
  // whatever size, since rotating would not make it fit.
  if (size_ > 0 && size_ + line.size() > maxBytes_)
    if (WriteResult rotated = Rotate(); !rotated) return rotated;

  size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The message is built before ftruncate() can change errno. If the cut fails, closing leaves
      // the partial record for CutTornTail() at the next open.
      WriteResult failure = WriteFailure("cannot append to", path_);
      // Leave no partial record behind (a full disk, say).
      if (::ftruncate(fd_, off_t(size_)) != 0) Close();
      return failure;
    }
    written += size_t(n);
  }
  // Moves only after the whole line is written, so a failed write can be cut back to the old
  // value.
  size_ += line.size();
  // On this error the record remains in the file and is counted; only its safety on disk is
  // unconfirmed.
  if (::fdatasync(fd_) != 0) return WriteFailure("cannot sync", path_);
  return {};
}

std::vector<nlohmann::ordered_json> JsonLinesLog::ReadRecords(const std::filesystem::path& path) {
  std::vector<nlohmann::ordered_json> records;
  std::string error;
  const auto content = ReadFile(path, &error);
  if (!content) {
    if (!error.empty()) Log::Warn(error);
    return records;
  }
  std::istringstream lines(*content);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank lines are counted before they are skipped, so warnings name the real line in the file.
    ++number;
    if (line.empty()) continue;
    auto record = nlohmann::ordered_json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (record.is_discarded())
      Log::Warn(path.string() + ":" + std::to_string(number) + ": skipped a line that is not JSON");
    else
      records.push_back(std::move(record));
  }
  return records;
}

}  // namespace engine
