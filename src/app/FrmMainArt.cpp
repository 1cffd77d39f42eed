// The art tile picker in the main window: Tools > Art Tile Picker... inserts the chosen game tile
// number at the caret of the current script.
#include <QMenu>
#include <climits>

#include "app/CommandGroups.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "core/ModString.h"
#include "editor/CONEditor.h"
#include "insertion/FrmArtPicker.h"

void FrmMain::ConnectArtCommands() {
  QMenu* tools = commands_->Menu(QStringLiteral("mnuTools"));
  auto* picker = new QAction(QStringLiteral("&Art Tile Picker..."), tools);
  picker->setObjectName(QStringLiteral("mnuToolsArtTilePicker"));
  AddToCommandGroup(picker, kOpenFileRequired);
  tools->insertAction(commands_->Item(QStringLiteral("mnuToolsRun")), picker);
  connect(picker, &QAction::triggered, this, &FrmMain::InsertArtTile);
}

// A selected tile number is replaced: the picker opens at that tile.
void FrmMain::InsertArtTile() {
  CONEditor* editor = Editor(currentCON_);
  if (!editor) return;
  std::optional<int> start;
  const std::optional<double> selected = NumericValue(editor->SelText());
  if (selected && *selected >= INT_MIN && *selected <= INT_MAX && *selected == int(*selected))
    start = int(*selected);
  const std::optional<int> tile = FrmArtPicker::PickTile(this, start);
  if (tile) OnCurrentEditor([&](CONEditor& e) { e.InsertText(std::to_string(*tile), false); });
}
