#pragma once

#include <memory>
#include <string>

#include "definition/CObjectCollection.h"
#include "snippets/CSnippetField.h"

// A stored piece of script text with a label, a category and named fill-in fields. Each
// snippet lives in a file of its own (SnippetFile.h gives the format).
class CSnippet {
 public:
  CSnippet() = default;
  // Collections hand out shared objects: a copy is made with Clone.
  CSnippet(const CSnippet&) = delete;
  CSnippet& operator=(const CSnippet&) = delete;

  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& Category() const { return category_; }
  void SetCategory(std::string category) { category_ = std::move(category); }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  CObjectCollection<CSnippetField>& Fields() { return fields_; }
  const CObjectCollection<CSnippetField>& Fields() const { return fields_; }
  // Full path of the snippet's file; set by LoadFile and SaveFile.
  const std::string& Filename() const { return filename_; }
  void SetFilename(std::string filename) { filename_ = std::move(filename); }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  std::string ToString() const { return label_; }

  // Adds a field at the end and returns it.
  CSnippetField& AddField(std::string name, int16_t dataType);

  // A snippet of its own with the same label, category, text, fields and file name (the
  // fields are new objects), for editing without touching this one.
  std::shared_ptr<CSnippet> Clone() const;
  // Takes label, category, text, fields and file name of another snippet; keeps its Index.
  void Assign(const CSnippet& other);

  // Reads the file (see ReadSnippetText); a missing, unreadable or damaged file throws
  // FileError naming it and leaves the snippet unchanged.
  void LoadFile(const std::string& filename);
  // Replaces the file whole (a temporary file renamed over it), sets Filename and takes the
  // body as the file holds it (StoredBody); a failed write throws FileError and leaves the old
  // file and the snippet as they were.
  void SaveFile(const std::string& filename);

 private:
  std::string label_;
  std::string category_;
  std::string text_;
  CObjectCollection<CSnippetField> fields_;
  std::string filename_;
  int index_ = 0;
};
