// The starter snippets shipped in data/snippets are the user's first example of the feature:
// they read, every placeholder names a field, and filled in they are CON the shipped
// definition reads without a problem, laid out as the Bulk Indenter lays out a script.
#include <gtest/gtest.h>

#include <regex>

#include "analysis/BulkIndenter.h"
#include "analysis/CParser.h"
#include "definition/ShippedDefinition.h"
#include "snippets/CSnippet.h"
#include "snippets/SnippetFill.h"

namespace {

TEST(StarterSnippets, FilledInTheyAreCleanCon) {
  struct Starter {
    const char* file;
    const char* label;
    const char* blocks;  // structure names, in text order
  };
  const Starter starters[] = {
      {"new-enemy-actor.con", "New Enemy Actor", "Action;Action;Move;AI;User Actor;"},
      {"random-sound-state.con", "Random Sound State", "State;"},
      {"event-handler.con", "Event Handler (EDuke32)", "Game Variable;Event;"},
      {"sound-names.con", "Sound Names", "Define;Define;Define;Define;"},
      {"spawn-and-kill-state.con", "Spawn and Kill State", "State;"},
  };
  CDefinition definition = LoadShippedDefinition();
  for (const Starter& starter : starters) {
    CSnippet snippet;
    snippet.LoadFile(std::string(QM_SOURCE_DIR) + "/data/snippets/" + starter.file);
    EXPECT_EQ(snippet.Label(), starter.label);
    EXPECT_GT(snippet.Fields().Count(), 0) << starter.file;
    SnippetValues values;
    for (const auto& field : snippet.Fields())
      values[field->FieldName()] = field->DataType() == 1 ? "64" : "GUARD";
    const std::string filled = FillInSnippet(snippet, values);
    EXPECT_FALSE(std::regex_search(filled, std::regex("<[A-Za-z]+>"))) << filled;
    // Laid out as the Bulk Indenter lays out a script: one TAB per level.
    EXPECT_TRUE(BulkIndentEdits(filled).empty()) << starter.file;

    CParser parser;
    parser.SetDefinition(&definition);
    parser.Parse(filled);
    std::string blocks;
    for (const auto& block : parser.Blocks()) {
      blocks += (block->Structure() ? block->Structure()->StructureName() : "?") + ";";
      EXPECT_EQ(block->ErrorString(), "") << starter.file;
    }
    EXPECT_EQ(blocks, starter.blocks) << starter.file;
  }
}

}  // namespace
