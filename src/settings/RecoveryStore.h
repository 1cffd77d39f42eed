#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "settings/RecoveryFile.h"

// Recovery files live in one folder per run of the program under a common root, each run's
// folder locked while the run lives. A folder whose lock nobody holds belongs to a run that
// ended without clearing it up (a crash, a killed program): its documents can be recovered.

// "$XDG_STATE_HOME/quillmark/recovery", or "$HOME/.local/state/quillmark/recovery" when the
// first is unset or empty (either argument may be null).
std::string RecoveryFolder(const char* xdgStateHome, const char* home);
// RecoveryFolder from the environment.
std::string CurrentRecoveryFolder();

// How long a changed document waits for its recovery file when the oldest of its changes not
// yet written was made `pending` ago: a few seconds of quiet after each change, so that typing
// goes on undisturbed, but never more than 30 seconds after that oldest change.
std::chrono::milliseconds RecoveryWait(std::chrono::milliseconds pending);

// An exclusive lock on a file, held while the object lives. The system lets go of it however
// the process ends, so a lock that can be taken is never a live run's.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;

  // Takes the lock of the file, made when missing; false when another holds it or the file
  // cannot be opened.
  bool TryLock(const std::string& path);

 private:
  void Release();
  int fd_ = -1;
};

// This run's recovery files, one per document, in a folder "<pid>-<n>" of its own that is
// made at the first write. A normal end of the run removes the folder with its files.
class RecoverySession {
 public:
  explicit RecoverySession(std::string root);
  ~RecoverySession();
  RecoverySession(const RecoverySession&) = delete;
  RecoverySession& operator=(const RecoverySession&) = delete;

  // Replaces the document's recovery file whole (a temporary file renamed over it); throws
  // FileError when it cannot be written.
  void Write(int document, const RecoveryRecord& record);
  // The document's recovery file is no longer needed; nothing when it has none.
  void Remove(int document);
  // Empty until the first write.
  const std::string& Folder() const { return folder_; }

 private:
  void MakeFolder();
  std::string DocumentFile(int document) const;

  std::string root_;
  std::string folder_;
  FolderLock lock_;
};

// A recovery file of a run that has ended.
struct RecoveredDocument {
  std::string file;
  RecoveryRecord record;
};

// The recovery files left behind by runs that have ended, oldest first. Their folders stay
// locked for this run while the object lives, so that no other run offers them at the same
// time; folders left without recovery files are removed at the end. A file that cannot be read
// is neither offered nor removed.
class RecoveredDocuments {
 public:
  explicit RecoveredDocuments(const std::string& root);
  ~RecoveredDocuments();
  RecoveredDocuments(const RecoveredDocuments&) = delete;
  RecoveredDocuments& operator=(const RecoveredDocuments&) = delete;

  const std::vector<RecoveredDocument>& Documents() const { return documents_; }
  // The document was opened again or discarded: its file goes.
  void Remove(const std::string& file);

 private:
  struct ClaimedFolder {
    std::string folder;
    FolderLock lock;
  };
  void Claim(const std::string& folder);

  std::vector<ClaimedFolder> folders_;
  std::vector<RecoveredDocument> documents_;
};
