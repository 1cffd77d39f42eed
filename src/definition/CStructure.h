/*
 * Holds one block kind's descriptive fields and a shared link to its first-line primitive.
 * ToString gives the name that CObjectCollection::FindItem matches exactly.
 */
#pragma once

#include <memory>
#include <string>

#include "definition/CPrimitive.h"

// One kind of block, linked to the primitive whose parameters make up its first line.
class CStructure {
 public:
  const std::string& StructureName() const { return name_; }
  void SetStructureName(std::string name) { name_ = std::move(name); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  const std::string& DukeVersion() const { return dukeVersion_; }
  void SetDukeVersion(std::string version) { dukeVersion_ = std::move(version); }
  int HelpContextID() const { return helpContextId_; }
  void SetHelpContextID(int id) { helpContextId_ = id; }
  int ImageID() const { return imageId_; }
  void SetImageID(int id) { imageId_ = id; }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // May be empty: a structure without a first-line primitive.
  const std::shared_ptr<CPrimitive>& Primitive() const { return primitive_; }
  // The link is shared, so the primitive stays alive after the definition's primitives are
  // cleared, but a reload does not refresh it.
  void SetPrimitive(std::shared_ptr<CPrimitive> primitive) { primitive_ = std::move(primitive); }

  // CDefinition resolves tokens by this name and writes it back, so renaming a structure changes
  // what a saved token refers to.
  const std::string& ToString() const { return name_; }

 private:
  std::string name_;
  std::string description_;
  std::string dukeVersion_;
  int helpContextId_ = 0;
  int imageId_ = 0;
  int index_ = 0;
  std::shared_ptr<CPrimitive> primitive_;
};
