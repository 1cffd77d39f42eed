#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "definition/CDefinition.h"
#include "settings/AppSettings.h"
#include "ui/ScriptedDialogs.h"

// A small language for the insertion windows, saved as "insertion.qmp" in a temporary folder:
// "Spawn" (category "Actors") with a parameter of every kind, "move" with an optional and a
// required parameter and "stop" without parameters (category "Movement"), and "secret", which
// is not a command of its own.
class InsertionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    AppSettings().InitializeSettings(Path("Quillmark.cfg"));
    spawn = AddPrimitive("Spawn", "Actors", "Creates a thing.");
    AddParameter(spawn, "name", kTypeText, "thing", "Name of the thing");
    AddParameter(spawn, "count", kTypeNumber, "[min]=1, [max]=10", "How many");
    AddParameter(spawn, "zoff", kTypeNumber, "", "Height offset");
    AddParameter(spawn, "loud", kTypeFlag, "[yes]=1, [no]=0", "Makes a noise");
    AddParameter(spawn, "kind", kTypeChoice, "Enemy\tenemy\tFriend\tfriend\t", "Kind of thing");
    AddParameter(spawn, "tile", kTypeText, "", "Tile of the thing")->SetBuilder(1);
    auto bits = AddParameter(spawn, "bits", kTypeNumber, "", "Flag bits");
    bits->SetBuilder(2);
    bits->SetIsOptional(true);
    move = AddPrimitive("move", "Movement", "Moves the actor.");
    AddParameter(move, "a", kTypeText, "", "First")->SetIsOptional(true);
    AddParameter(move, "b", kTypeText, "", "Second");
    stop = AddPrimitive("stop", "Movement", "Stops.");
    AddPrimitive("secret", "Secret", "Not offered.")->SetIsStandAlone(false);
    definition.SaveBinary(DefinitionPath());
  }

  std::shared_ptr<CPrimitive> AddPrimitive(const std::string& name, const std::string& category,
                                           const std::string& description) {
    auto primitive = std::make_shared<CPrimitive>();
    primitive->SetPrimitiveName(name);
    primitive->SetCategory(category);
    primitive->SetDescription(description);
    primitive->SetDukeVersion(" 1.3D ");
    primitive->SetIsStandAlone(true);
    definition.Primitives().Add(primitive);
    return primitive;
  }

  static std::shared_ptr<CParameter> AddParameter(const std::shared_ptr<CPrimitive>& primitive,
                                                  const std::string& name, int type,
                                                  const std::string& data,
                                                  const std::string& description) {
    auto parameter = std::make_shared<CParameter>();
    parameter->SetParameterName(name);
    parameter->SetDataType(type);
    parameter->SetData(data);
    parameter->SetDescription(description);
    primitive->Parameters().Add(parameter);
    return parameter;
  }

  std::string Path(const std::string& name) const {
    return folder.path().toStdString() + "/" + name;
  }
  std::string DefinitionPath() const { return Path("insertion.qmp"); }

  // Shows a window and makes it the active one, so that focus moves as the user sees it.
  static void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  CDefinition definition;
  std::shared_ptr<CPrimitive> spawn;
  std::shared_ptr<CPrimitive> move;
  std::shared_ptr<CPrimitive> stop;
};
