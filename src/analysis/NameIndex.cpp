#include "analysis/NameIndex.h"

#include <algorithm>

#include "analysis/ScriptWords.h"

std::string_view NameKindWord(NameKind kind) {
  switch (kind) {
    case NameKind::State:
      return "state";
    case NameKind::Action:
      return "action";
    case NameKind::Move:
      return "move";
    case NameKind::Ai:
      return "ai";
    case NameKind::Define:
      return "define";
    case NameKind::Gamevar:
      return "gamevar";
  }
  return "";
}

std::string NameIndex::Key(std::string_view name) {
  std::string key;
  AssignLowerCase(key, name);
  return key;
}

void NameIndex::SetFile(int file, std::vector<NameDefinition> definitions) {
  Unlink(file);
  std::vector<NameDefinition>& stored = files_[file] = std::move(definitions);
  for (const NameDefinition& definition : stored)
    byName_[Key(definition.name)].push_back({file, &definition});
}

void NameIndex::RemoveFile(int file) {
  Unlink(file);
  files_.erase(file);
}

void NameIndex::Clear() {
  files_.clear();
  byName_.clear();
  ranks_.clear();
}

void NameIndex::SetReadingOrder(const std::vector<int>& files) {
  ranks_.clear();
  for (size_t rank = 0; rank < files.size(); ++rank)
    ranks_.emplace(files[rank], rank);
}

size_t NameIndex::RankOf(int file) const {
  const auto found = ranks_.find(file);
  return found == ranks_.end() ? ranks_.size() + size_t(file) : found->second;
}

void NameIndex::Unlink(int file) {
  const auto found = files_.find(file);
  if (found == files_.end()) return;
  for (const NameDefinition& definition : found->second) {
    const auto entries = byName_.find(Key(definition.name));
    if (entries == byName_.end()) continue;
    std::erase_if(entries->second, [&](const Entry& entry) { return entry.file == file; });
    if (entries->second.empty()) byName_.erase(entries);
  }
}

NameIndex::Entry NameIndex::First(NameKind kind, std::string_view name) const {
  Entry first{0, nullptr};
  AssignLowerCase(key_, name);
  const auto entries = byName_.find(key_);
  if (entries == byName_.end()) return first;
  for (const Entry& entry : entries->second) {
    if (entry.definition->kind != kind) continue;
    if (!first.definition || RankOf(entry.file) < RankOf(first.file) ||
        (entry.file == first.file && entry.definition->spot.offset < first.definition->spot.offset))
      first = entry;
  }
  return first;
}

bool NameIndex::DefinesAny(std::string_view name) const {
  AssignLowerCase(key_, name);
  return byName_.contains(key_);
}

const std::vector<NameDefinition>& NameIndex::NamesOf(int file) const {
  static const std::vector<NameDefinition> none;
  const auto found = files_.find(file);
  return found == files_.end() ? none : found->second;
}
