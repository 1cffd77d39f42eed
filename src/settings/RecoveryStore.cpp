/*
 * Manages per-run recovery folders under one root, using flock on a "lock" file in each to tell
 * live runs from ended ones. RecoverySession creates its folder lazily, locks it before it gets
 * its visible "<pid>-<n>" name, writes one file per document and removes the folder when
 * destroyed. RecoveredDocuments takes the lock of each unlocked run folder and parses its .qmr
 * files. It holds those locks until it is destroyed, then deletes the folders left without
 * recovery files.
 */
#include "settings/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "definition/BinaryFile.h"

namespace fs = std::filesystem;

namespace {

const char* const kLockName = "lock";
const char* const kExtension = ".qmr";
constexpr std::chrono::milliseconds kQuietTime{3000};
constexpr std::chrono::milliseconds kLongestWait{30000};

bool IsRecoveryFile(const fs::directory_entry& entry) {
  std::error_code ignored;
  return entry.is_regular_file(ignored) && entry.path().extension() == kExtension;
}

// A run's folder that is being made, or was made by this program at all: other entries of the
// root are left alone.
bool IsRunFolder(const fs::directory_entry& entry) {
  std::error_code ignored;
  // Hidden names are skipped, which leaves out the ".new-" folders still being made.
  return entry.is_directory(ignored) && entry.path().filename().string().front() != '.';
}

bool HasRecoveryFiles(const std::string& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (IsRecoveryFile(entry)) return true;
  return false;
}

[[noreturn]] void FailFolder(const std::string& folder, const std::string& problem) {
  throw FileError(folder + ": " + problem);
}

}  // namespace

std::string RecoveryFolder(const char* xdgStateHome, const char* home) {
  if (xdgStateHome && *xdgStateHome) return std::string(xdgStateHome) + "/quillmark/recovery";
  return std::string(home ? home : "") + "/.local/state/quillmark/recovery";
}

std::string CurrentRecoveryFolder() {
  return RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::chrono::milliseconds RecoveryWait(std::chrono::milliseconds pending) {
  // With 3000 ms of quiet and a 30000 ms cap, pending 1000 gives 3000 and pending 28500 gives
  // 1500. Pending 40000 gives 0 rather than a negative wait.
  return std::clamp(kLongestWait - pending, std::chrono::milliseconds(0), kQuietTime);
}

// --- FolderLock

FolderLock::~FolderLock() {
  Release();
}

// Taking the descriptor and leaving -1 behind means only one object ever closes it.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Close-on-exec: a program started from here must not keep a crashed run's folder locked.
bool FolderLock::TryLock(const std::string& path) {
  // Any lock already held is let go first, so one object holds at most one lock.
  Release();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // LOCK_NB makes a held lock fail at once instead of waiting for the other run.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void FolderLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

// --- RecoverySession

RecoverySession::RecoverySession(std::string root) : root_(std::move(root)) {}

RecoverySession::~RecoverySession() {
  std::error_code ignored;
  // The body runs before lock_ is destroyed, so the folder is deleted while still locked.
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

void RecoverySession::Write(int document, const RecoveryRecord& record) {
  std::error_code error;
  // Made again should someone have cleared the folder away.
  if (folder_.empty() || !fs::is_directory(folder_, error)) MakeFolder();
  ReplaceFile(DocumentFile(document), FormatRecoveryFile(record));
}

void RecoverySession::Remove(int document) {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove(DocumentFile(document), ignored);
}

// The folder is locked under a hidden name before it takes its run's name, so that another run
// looking for ended runs never finds it unlocked.
void RecoverySession::MakeFolder() {
  std::error_code error;
  fs::create_directories(root_, error);
  if (error) FailFolder(root_, "cannot be made: " + error.message());
  std::string hidden = (fs::path(root_) / ".new-XXXXXX").string();
  // mkdtemp fills in the X characters in place, which is why hidden is passed as writable data.
  if (!mkdtemp(hidden.data())) FailFolder(root_, "no folder can be made in it");
  FolderLock lock;
  if (!lock.TryLock((fs::path(hidden) / kLockName).string())) {
    fs::remove_all(hidden, error);
    FailFolder(hidden, "cannot be locked");
  }
  const std::string prefix = std::to_string(getpid()) + "-";
  // Numbers are tried from 1 upward. A rename that fails while the name now exists means another
  // run took it, so the next number is tried; any other failure removes the hidden folder.
  for (int number = 1;; ++number) {
    const fs::path named = fs::path(root_) / (prefix + std::to_string(number));
    if (fs::exists(named, error)) continue;
    fs::rename(hidden, named, error);
    if (!error) {
      folder_ = named.string();
      // The lock moves with its open descriptor, so it stays held across the rename.
      lock_ = std::move(lock);
      return;
    }
    if (!fs::exists(named, error)) {
      fs::remove_all(hidden, error);
      FailFolder(named.string(), "cannot be made");
    }
  }
}

std::string RecoverySession::DocumentFile(int document) const {
  return (fs::path(folder_) / ("document-" + std::to_string(document) + kExtension)).string();
}

// --- RecoveredDocuments

RecoveredDocuments::RecoveredDocuments(const std::string& root) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
    if (IsRunFolder(entry)) Claim(entry.path().string());
  // stable_sort keeps the claim order among equal savedAt values.
  std::stable_sort(documents_.begin(), documents_.end(),
                   [](const RecoveredDocument& a, const RecoveredDocument& b) {
                     return a.record.savedAt < b.record.savedAt;
                   });
}

RecoveredDocuments::~RecoveredDocuments() {
  std::error_code ignored;
  for (const ClaimedFolder& claimed : folders_)
    if (!HasRecoveryFiles(claimed.folder)) fs::remove_all(claimed.folder, ignored);
}

void RecoveredDocuments::Claim(const std::string& folder) {
  ClaimedFolder claimed{folder, {}};
  // A lock that cannot be taken marks a live run's folder, which is left alone.
  if (!claimed.lock.TryLock((fs::path(folder) / kLockName).string())) return;
  std::vector<std::string> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (IsRecoveryFile(entry)) files.push_back(entry.path().string());
  // Name order is lexicographic, so "document-10.qmr" comes before "document-2.qmr".
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    try {
      documents_.push_back({file, ParseRecoveryFile(ReadWholeFile(file), file)});
    } catch (const FileError&) {
      // Kept for whoever wants to look at it; offered it would fail again.
    }
  }
  folders_.push_back(std::move(claimed));
}

void RecoveredDocuments::Remove(const std::string& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
  // Drops the entry from documents_ too, so Documents() no longer offers it.
  std::erase_if(documents_,
                [&](const RecoveredDocument& document) { return document.file == file; });
}
