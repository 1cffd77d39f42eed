// Recovery folders: one locked folder per run, written and cleared by the run; the folders of
// ended runs offered to the next one.
#include "settings/RecoveryStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "definition/TempFolder.h"
#include "settings/RecoveryFile.h"

namespace fs = std::filesystem;

namespace {

// Only the path, saved time and text are set; the other fields keep their defaults.
RecoveryRecord Record(const std::string& path, const std::string& text, std::int64_t savedAt = 1) {
  RecoveryRecord record;
  record.originalPath = path;
  record.savedAt = savedAt;
  record.text = text;
  return record;
}

// Names are sorted so that comparisons do not depend on directory order.
std::vector<fs::path> FolderEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    entries.push_back(entry.path().filename());
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<std::string> OfferedTexts(const RecoveredDocuments& recovered) {
  std::vector<std::string> texts;
  for (const RecoveredDocument& document : recovered.Documents())
    texts.push_back(document.record.text);
  return texts;
}

// Mirrors the config folder rule, using XDG_STATE_HOME or home + "/.local/state", then
// "quillmark/recovery".
TEST(RecoveryStore, TheFolderFollowsXdgStateHome) {
  EXPECT_EQ(RecoveryFolder("/x/state", "/home/u"), "/x/state/quillmark/recovery");
  EXPECT_EQ(RecoveryFolder("", "/home/u"), "/home/u/.local/state/quillmark/recovery");
  EXPECT_EQ(RecoveryFolder(nullptr, "/home/u"), "/home/u/.local/state/quillmark/recovery");
}

// A few seconds of quiet after each change, but no longer than 30 seconds after the oldest.
TEST(RecoveryStore, AChangeWaitsForQuietButNotBeyondHalfAMinute) {
  using std::chrono::milliseconds;
  // The wait is 3000 ms, or 30000 ms minus the pending time if that is smaller, and never below
  // zero: 28500 gives 1500, and 95000 gives 0.
  const std::vector<std::pair<milliseconds, milliseconds>> cases = {
      {milliseconds(0), milliseconds(3000)},     {milliseconds(20000), milliseconds(3000)},
      {milliseconds(27000), milliseconds(3000)}, {milliseconds(28500), milliseconds(1500)},
      {milliseconds(30000), milliseconds(0)},    {milliseconds(95000), milliseconds(0)},
  };
  for (const auto& [pending, wait] : cases)
    EXPECT_EQ(RecoveryWait(pending), wait) << pending.count();
}

TEST(RecoveryStore, ARunKeepsOneFilePerDocumentInItsOwnFolderAndClearsItAtItsEnd) {
  TempFolder state;
  const std::string root = state.File("recovery");
  std::string folder;
  {
    // The session's folder under root is named "<pid>-…" and holds a lock file plus one
    // document-<n>.qmr per id, where a rewrite replaces the file. It is owner-only, removing an
    // unknown id does nothing, and destroying the session deletes the folder.
    RecoverySession session(root);
    EXPECT_FALSE(fs::exists(root)) << "nothing is made before the first write";
    session.Write(1, Record("/a.con", "first"));
    session.Write(2, Record("", "untitled"));
    session.Write(1, Record("/a.con", "second"));
    folder = session.Folder();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(root));
    EXPECT_EQ(fs::path(folder).filename().string().rfind(std::to_string(getpid()) + "-", 0), 0u);
    EXPECT_EQ(FolderEntries(folder),
              (std::vector<fs::path>{"document-1.qmr", "document-2.qmr", "lock"}));
    EXPECT_EQ(ParseRecoveryFile(TempFolder::Read(folder + "/document-1.qmr"), "").text, "second");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    session.Remove(2);
    session.Remove(7);
    EXPECT_EQ(FolderEntries(folder), (std::vector<fs::path>{"document-1.qmr", "lock"}));
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST(RecoveryStore, ARunningRunsFilesAreNotOffered) {
  TempFolder state;
  const std::string root = state.File("recovery");
  // Two live sessions in one process get separate folders, and while both are alive their
  // documents are not offered.
  RecoverySession first(root), second(root);
  first.Write(1, Record("/a.con", "a"));
  second.Write(1, Record("/b.con", "b"));
  EXPECT_NE(first.Folder(), second.Folder());
  EXPECT_TRUE(RecoveredDocuments(root).Documents().empty());
  EXPECT_TRUE(fs::exists(first.Folder() + "/document-1.qmr"));
}

// A child process writes two documents and is killed: what it wrote is offered, and only once
// it is dead.
TEST(RecoveryStore, AKilledRunsDocumentsAreOfferedOldestFirst) {
  TempFolder state;
  const std::string root = state.File("recovery");
  // The pipe lets the parent wait until the child has written both files. pause keeps the child,
  // and its lock, alive until SIGKILL.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RecoverySession session(root);
    session.Write(1, Record("/new.con", "newer", 20));
    session.Write(2, Record("", "older", 10));
    const char done = '!';
    (void)!write(ready[1], &done, 1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  EXPECT_TRUE(RecoveredDocuments(root).Documents().empty());

  kill(child, SIGKILL);
  // Reaping the child ensures it has exited before the next scan.
  waitpid(child, nullptr, 0);
  RecoveredDocuments recovered(root);
  // Documents are ordered by saved time, so "older" (10) comes before "newer" (20) regardless of
  // id.
  EXPECT_EQ(OfferedTexts(recovered), (std::vector<std::string>{"older", "newer"}));
  EXPECT_EQ(recovered.Documents()[1].record.originalPath, "/new.con");
}

TEST(RecoveryStore, OfferedDocumentsAreClaimedUntilTheyAreDealtWith) {
  TempFolder state;
  const std::string root = state.File("recovery");
  // A run folder whose lock no live process holds counts as an ended run.
  const std::string ended = root + "/999999999-1";
  fs::create_directories(ended);
  state.Write("recovery/999999999-1/document-1.qmr", FormatRecoveryFile(Record("", "one", 1)));
  state.Write("recovery/999999999-1/document-2.qmr", FormatRecoveryFile(Record("", "two", 2)));
  state.Write("recovery/999999999-1/lock", "");
  {
    RecoveredDocuments recovered(root);
    ASSERT_EQ(OfferedTexts(recovered), (std::vector<std::string>{"one", "two"}));
    // A second scan finds nothing while the first RecoveredDocuments exists, because the first
    // holds the folder until it is destroyed.
    EXPECT_TRUE(RecoveredDocuments(root).Documents().empty()) << "claimed by the first";
    recovered.Remove(recovered.Documents()[0].file);
    EXPECT_EQ(OfferedTexts(recovered), (std::vector<std::string>{"two"}));
  }
  // A document that was offered but not removed stays for the next run.
  EXPECT_EQ(FolderEntries(ended), (std::vector<fs::path>{"document-2.qmr", "lock"}));
  {
    RecoveredDocuments recovered(root);
    ASSERT_EQ(OfferedTexts(recovered), (std::vector<std::string>{"two"}));
    recovered.Remove(recovered.Documents()[0].file);
  }
  // Removing the last document removes the ended run's folder with it.
  EXPECT_FALSE(fs::exists(ended)) << "an ended run's folder goes with its last document";
}

// Only complete, parseable document-<n>.qmr files in run folders are offered.
TEST(RecoveryStore, DamagedFilesAndForeignEntriesAreLeftAlone) {
  TempFolder state;
  const std::string root = state.File("recovery");
  fs::create_directories(root + "/1-1");
  fs::create_directories(root + "/.new-abcdef");
  state.Write("recovery/1-1/document-1.qmr", "Quillmark recovery file 1\npath: /x\n");
  state.Write("recovery/1-1/document-2.qmr.Xy12Zq", "half a temporary file");
  state.Write("recovery/1-1/document-3.qmr", FormatRecoveryFile(Record("/y.con", "good")));
  state.Write("recovery/.new-abcdef/document-1.qmr", FormatRecoveryFile(Record("", "hidden")));
  state.Write("recovery/notes.txt", "");
  {
    RecoveredDocuments recovered(root);
    ASSERT_EQ(OfferedTexts(recovered), (std::vector<std::string>{"good"}));
    recovered.Remove(recovered.Documents()[0].file);
  }
  // The truncated file and the temporary leftover survive the removal of the good document. "lock"
  // now exists even though it was never written, so scanning created it.
  EXPECT_EQ(FolderEntries(root + "/1-1"),
            (std::vector<fs::path>{"document-1.qmr", "document-2.qmr.Xy12Zq", "lock"}));
  // Dot-named folders and loose files under root are neither offered nor touched.
  EXPECT_TRUE(fs::exists(root + "/.new-abcdef/document-1.qmr"));
  EXPECT_TRUE(fs::exists(root + "/notes.txt"));
}

}  // namespace
