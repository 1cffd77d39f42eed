#pragma once

#include <string>

#include "definition/CObjectCollection.h"
#include "definition/CPrimitive.h"
#include "definition/CStructure.h"
#include "definition/CToken.h"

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

 private:
  std::string author_;
  std::string comments_;
  CObjectCollection<CPrimitive> primitives_;
  CObjectCollection<CStructure> structures_;
  CObjectCollection<CToken> tokens_;
};
