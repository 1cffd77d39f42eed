#pragma once

#include <string>

#include "definition/CObjectCollection.h"
#include "definition/CParameter.h"
#include "definition/WordSyntax.h"

// One command word of the script language with its ordered parameters.
class CPrimitive {
 public:
  const std::string& PrimitiveName() const { return name_; }
  void SetPrimitiveName(std::string name) { name_ = std::move(name); }
  const std::string& Category() const { return category_; }
  void SetCategory(std::string category) { category_ = std::move(category); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  const std::string& DukeVersion() const { return dukeVersion_; }
  void SetDukeVersion(std::string version) { dukeVersion_ = std::move(version); }
  int HelpContextID() const { return helpContextId_; }
  void SetHelpContextID(int id) { helpContextId_ = id; }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // Only stand-alone primitives are offered for insertion and editing on their own.
  bool IsStandAlone() const { return isStandAlone_; }
  void SetIsStandAlone(bool isStandAlone) { isStandAlone_ = isStandAlone; }

  // How the game reads the word (None in older files), its operand kinds as the source writes
  // them ("wvar var", see ParseWordSyntax), the word an alias stands for, and the word that
  // closes a block this word opens.
  WordRole Role() const { return role_; }
  void SetRole(WordRole role) { role_ = role; }
  const std::string& Operands() const { return operands_; }
  void SetOperands(std::string operands) { operands_ = std::move(operands); }
  const std::string& AliasOf() const { return aliasOf_; }
  void SetAliasOf(std::string word) { aliasOf_ = std::move(word); }
  const std::string& ClosedBy() const { return closedBy_; }
  void SetClosedBy(std::string word) { closedBy_ = std::move(word); }

  CObjectCollection<CParameter>& Parameters() { return parameters_; }
  const CObjectCollection<CParameter>& Parameters() const { return parameters_; }

  const std::string& ToString() const { return name_; }
  // The name, a space, then every parameter's ToString() followed by a space.
  std::string Syntax() const;

 private:
  std::string name_;
  std::string category_;
  std::string description_;
  std::string dukeVersion_;
  int helpContextId_ = 0;
  int index_ = 0;
  bool isStandAlone_ = false;
  WordRole role_ = WordRole::None;
  std::string operands_;
  std::string aliasOf_;
  std::string closedBy_;
  CObjectCollection<CParameter> parameters_;
};
