#pragma once

#include <string>
#include <vector>

// A member of one of the game's structures (actor, player, sector ...), as EDuke32's
// get/set commands reach it.
struct StructureMember {
  std::string structure;
  std::string name;
  bool indexed = false;   // takes a second index after the member
  bool readOnly = false;  // set commands cannot write it
  bool operator==(const StructureMember&) const = default;
};

// What a dialect's definition knows besides its words: its name, the structure members and
// the names the game itself defines. An older definition file knows none of it.
struct LanguageFacts {
  std::string dialect;
  std::vector<StructureMember> members;
  std::vector<std::string> gamevars;   // built-in variables scripts may read and write
  std::vector<std::string> constants;  // built-in names scripts may only read
  std::vector<std::string> events;     // the event names onevent takes
  bool operator==(const LanguageFacts&) const = default;

  bool Empty() const {
    return dialect.empty() && members.empty() && gamevars.empty() && constants.empty() &&
           events.empty();
  }
};
