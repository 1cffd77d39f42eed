/*
 * Builds a definition with actor, user actor and state structures, then checks that ActorNames
 * returns only the actor blocks' names in text order.
 */
#include "analysis/ActorNames.h"

#include <gtest/gtest.h>

#include "analysis/CParser.h"
#include "analysis/ConDefinition.h"

namespace {

// Actors among user actors and states, each named by its first word.
TEST(ActorNames, AreTheActorBlocksNamesInTextOrder) {
  CDefinition definition;
  const auto actor =
      AddStructure(definition, "Actor", AddPrimitive(definition, "actor", {"name", "strength"}));
  const auto userActor = AddStructure(definition, "User Actor",
                                      AddPrimitive(definition, "useractor", {"type", "name"}));
  const auto state = AddStructure(definition, "State");
  AddToken(definition, "actor", 0, actor);
  AddToken(definition, "useractor", 0, userActor);
  AddToken(definition, "state", 0, state);
  AddToken(definition, "enda", 1, actor, true, false);
  AddToken(definition, "enda", 1, userActor, true, false);
  AddToken(definition, "ends", 1, state, true, false);
  CParser parser;
  // With no definition set, the parser has no blocks, so the list is empty.
  EXPECT_TRUE(ActorNames(parser).empty());  // no definition
  parser.SetDefinition(&definition);
  parser.Parse(
      "actor PIGCOP 100\r\nenda\r\nuseractor enemy BOSS\r\nenda\r\nstate walk\r\nends\r\n"
      "actor LIZTROOP\r\nenda\r\n");
  // Each actor is named by its first word ("PIGCOP", not 100). The user actor BOSS and the state
  // are left out, even though the user actor also has a "name" parameter.
  EXPECT_EQ(ActorNames(parser), (std::vector<std::string>{"PIGCOP", "LIZTROOP"}));

  CDefinition withoutActors;
  // Swapping in an empty definition without parsing again already makes the list empty.
  parser.SetDefinition(&withoutActors);
  EXPECT_TRUE(ActorNames(parser).empty());
}

}  // namespace
