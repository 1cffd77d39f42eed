// Navigation in the editor's context menu: "Go to Definition" on a name, "Open" on an include
// line. Like the menu's other lookups they use the caret, not the point clicked; the main
// window does the finding and the opening.
#include <QMenu>

#include "analysis/IncludeResolver.h"
#include "analysis/NavigationTarget.h"
#include "editor/CONEditor.h"
#include "ui/Cp1252.h"

void CONEditor::AddNavigationItems() {
  if (mnuEditDefinition) return;
  mnuEditBar4 = mnuEdit->addSeparator();
  mnuEditBar4->setObjectName(QStringLiteral("mnuEditBar4"));
  mnuEditDefinition = mnuEdit->addAction(QStringLiteral("Go to &Definition"));
  mnuEditDefinition->setObjectName(QStringLiteral("mnuEditDefinition"));
  mnuEditInclude = mnuEdit->addAction(QStringLiteral("&Open Include"));
  mnuEditInclude->setObjectName(QStringLiteral("mnuEditInclude"));
  for (QAction* item : {mnuEditDefinition, mnuEditInclude})
    connect(item, &QAction::triggered, this, &CONEditor::GoToDefinitionRequested);
  connect(mnuEdit, &QMenu::aboutToShow, this,
          [this] { Guarded([this] { PrepareNavigationItems(); }); });
}

void CONEditor::PrepareNavigationItems() {
  const NavigationTarget target = NavigationTargetAt(Text(), size_t(SelStart()));
  const bool name = target.what == NavigationTarget::What::Name;
  const bool include = target.what == NavigationTarget::What::Include;
  mnuEditDefinition->setVisible(name);
  mnuEditInclude->setVisible(include);
  mnuEditBar4->setVisible(name || include);
  if (!include) return;
  QString file = FromCp1252(IncludeResolver::CleanName(target.word));
  file.replace('&', QLatin1String("&&"));  // a file name's "&" is no access key
  mnuEditInclude->setText(QStringLiteral("&Open ") + file);
}
