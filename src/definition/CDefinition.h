#pragma once

#include <string>

#include "definition/CObjectCollection.h"
#include "definition/CPrimitive.h"
#include "definition/CStructure.h"
#include "definition/CToken.h"
#include "definition/DefinitionFile.h"
#include "definition/LanguageFacts.h"

// The vocabulary of the script language: primitives, structures and tokens, with an author
// line and comments.
class CDefinition {
 public:
  const std::string& Author() const { return author_; }
  void SetAuthor(std::string author) { author_ = std::move(author); }
  const std::string& Comments() const { return comments_; }
  void SetComments(std::string comments) { comments_ = std::move(comments); }

  CObjectCollection<CPrimitive>& Primitives() { return primitives_; }
  const CObjectCollection<CPrimitive>& Primitives() const { return primitives_; }
  CObjectCollection<CStructure>& Structures() { return structures_; }
  const CObjectCollection<CStructure>& Structures() const { return structures_; }
  CObjectCollection<CToken>& Tokens() { return tokens_; }
  const CObjectCollection<CToken>& Tokens() const { return tokens_; }
  LanguageFacts& Language() { return language_; }
  const LanguageFacts& Language() const { return language_; }

  // Replaces the contents by the file's. A missing, unreadable or damaged file throws
  // FileError (FileFormatError with the byte offset) and leaves the definition unchanged.
  void LoadBinary(const std::string& path);
  // Replaces the file whole with the contents. A value that does not fit its field throws
  // std::out_of_range and the file is left untouched.
  void SaveBinary(const std::string& path) const;

  // The objects made from a file record: the collections are cleared (their key numbers go
  // on), parameters stop at the first unnamed one, references resolve by exact name. A
  // failure inside one list is reported and skips the rest of that list.
  void LoadRecord(const DefinitionRecord& record);
  // The file record of the contents.
  DefinitionRecord ToRecord() const;

 private:
  void LoadPrimitives(const std::vector<PrimitiveRecord>& records);
  void LoadStructures(const std::vector<StructureRecord>& records);
  void LoadTokens(const std::vector<TokenRecord>& records);

  std::string author_;
  std::string comments_;
  CObjectCollection<CPrimitive> primitives_;
  CObjectCollection<CStructure> structures_;
  CObjectCollection<CToken> tokens_;
  LanguageFacts language_;
};
