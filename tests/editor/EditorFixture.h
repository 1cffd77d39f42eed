/*
 * Test helpers and a fixture that build a small CON definition in memory and drive one CONEditor
 * the way a user would. MakeTestDefinition combines AddPrimitive and AddStructure, and EditorTest
 * hands the result to the editor's parser in SetUp. SetUp first writes the settings the editor
 * reads, then sets the font and definition, and finally shows and focuses the widget so that key
 * clicks reach it. Tests load text through a real file in a temporary folder, type into the inner
 * RichEdit and call Show to force a repaint.
 */
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "analysis/CParser.h"
#include "definition/CDefinition.h"
#include "editor/CONEditor.h"
#include "settings/AppSettings.h"
#include "ui/RichEdit.h"

// A small CON vocabulary: actor ... enda and state ... ends blocks, and a few commands.
inline std::shared_ptr<CPrimitive> AddPrimitive(CDefinition& definition, const std::string& name,
                                                std::initializer_list<const char*> parameters) {
  // Each primitive is stand-alone, and its parameters are added in the order given. The primitive
  // is returned so that a structure can point at it.
  auto primitive = std::make_shared<CPrimitive>();
  primitive->SetPrimitiveName(name);
  primitive->SetIsStandAlone(true);
  for (const char* parameterName : parameters) {
    auto parameter = std::make_shared<CParameter>();
    parameter->SetParameterName(parameterName);
    primitive->Parameters().Add(parameter);
  }
  definition.Primitives().Add(primitive);
  return primitive;
}

// The begin token gets type 0 and must start a line, while the end token gets type 1. Both tokens
// point back at the structure, which in turn holds the primitive.
inline void AddStructure(CDefinition& definition, const std::string& name,
                         const std::shared_ptr<CPrimitive>& primitive, const std::string& begin,
                         const std::string& end) {
  auto structure = std::make_shared<CStructure>();
  structure->SetStructureName(name);
  structure->SetPrimitive(primitive);
  definition.Structures().Add(structure);
  for (const auto& [text, type] : {std::pair{begin, 0}, std::pair{end, 1}}) {
    auto token = std::make_shared<CToken>();
    token->SetText(text);
    token->SetTokenType(type);
    token->SetBeginsOnNewLine(type == 0);
    token->SetStructure(structure);
    definition.Tokens().Add(token);
  }
}

// Only actor and state get structures; move and killit stay plain commands. The structure names
// "Actors" and "States" match the suffixes of the AutoFormat_ settings keys written in SetUp.
inline std::unique_ptr<CDefinition> MakeTestDefinition() {
  auto definition = std::make_unique<CDefinition>();
  auto actor = AddPrimitive(*definition, "actor", {"tile", "strength"});
  auto state = AddPrimitive(*definition, "state", {"name"});
  AddPrimitive(*definition, "move", {"name"});
  AddPrimitive(*definition, "killit", {});
  AddStructure(*definition, "Actors", actor, "actor", "enda");
  AddStructure(*definition, "States", state, "state", "ends");
  return definition;
}

inline std::string ReadBytes(const std::string& path) {
  // Binary mode keeps line endings byte for byte, so tests can compare exact file contents.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void SetSetting(const std::string& key, const std::string& value) {
  // A temporary AppSettings object is made for each write.
  AppSettings().WriteSetting(key, value);
}

// One editor on the offscreen platform with the test vocabulary, automatic colouring and
// dynamic parsing off unless a test switches them on.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Colouring and dynamic parsing start off here so that each test switches on only what it
    // checks.
    for (const char* key : {"Code_AutoFormat", "Code_DynamicParsing", "AutoFormat_EnableKeywords"})
      SetSetting(key, "no");
    SetSetting("EditorFontName", "Monospace");
    SetSetting("EditorFontSize", "10");
    SetSetting("AutoFormat_Actors",
               "[fontname]=Serif, [fontsize]=11, [fontcolor]=255, [fontbold]=yes");
    SetSetting("AutoFormat_States", "[fontcolor]=65280, [fontitalic]=yes, [fontstrikethru]=yes");
    SetSetting("AutoFormat_[Keywords]", "[fontcolor]=16711680, [fontunderline]=yes");
    // As the main window does for every new document.
    editor.SetFont("Monospace", "10");
    // The parser keeps a raw pointer to the definition. Because definition is declared before
    // editor, it outlives the editor.
    editor.Parser().SetDefinition(definition.get());
    editor.resize(500, 400);
    editor.show();
    editor.setFocus();
  }

  // The editor's text control is looked up by object name, so renaming it breaks every test that
  // types.
  RichEdit& Rtb() { return *editor.findChild<RichEdit*>(QStringLiteral("rtb")); }
  std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }
  // Loads the text through a file, as the program does.
  void Load(const std::string& text) {
    WriteBytes(Path("loaded.con"), text);
    // Every Load overwrites the same file in the temporary folder.
    editor.LoadFile(Path("loaded.con"));
  }
  // Latin-1 conversion is enough because the keys are plain ASCII.
  void Type(const char* keys) { QTest::keyClicks(&Rtb(), QString::fromLatin1(keys)); }
  // Paints the view now, as the screen would: what it shows is styled first.
  void Show() {
    QApplication::processEvents();
    Rtb().viewport()->repaint();
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Rtb(), key, modifiers);
  }

  // The folder and its files are removed when the fixture is destroyed.
  QTemporaryDir folder;
  std::unique_ptr<CDefinition> definition = MakeTestDefinition();
  CONEditor editor;
};
