/*
 * Records a command's groups as entries in its "Tag" text and enables or shows every action and
 * button under a window whose tag names a group.
 */
#include "app/CommandGroups.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>

#include "ui/WindowHelpers.h"

namespace {

QString GroupEntry(const QString& group) {
  return QStringLiteral("[CmdGroup]=") + group;
}

template <typename Command>
void Apply(Command* command, bool value, GroupProperty property) {
  if (property == GroupProperty::Enabled)
    command->setEnabled(value);
  else
    command->setVisible(value);
}
}  // namespace

void AddToCommandGroup(QObject* command, const QString& group) {
  const QString tag = command->property(kTagProperty).toString();
  // Entries are appended, so a command can belong to several groups; adding the same group twice
  // writes its entry twice.
  command->setProperty(kTagProperty, tag + GroupEntry(group) + QStringLiteral("; "));
}

bool IsInCommandGroup(const QObject* command, const QString& group) {
  // A case-insensitive substring test, so the entry may stand anywhere in the tag.
  return command->property(kTagProperty).toString().contains(GroupEntry(group), Qt::CaseInsensitive);
}

void SetCommandGroup(QObject* window, const QString& group, bool value, GroupProperty property) {
  // Menu and toolbar items are actions, while push buttons are widgets, so both kinds of child are
  // searched.
  for (QAction* action : window->findChildren<QAction*>())
    if (IsInCommandGroup(action, group)) Apply(action, value, property);
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (IsInCommandGroup(button, group)) Apply(button, value, property);
}
