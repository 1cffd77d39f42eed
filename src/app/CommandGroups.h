#pragma once

#include <QString>

class QObject;

// A command belongs to a group when its tag (the property "Tag") holds "[CmdGroup]=" and the
// group's name, ended by "; ". The program uses one group: the commands that need an open
// document.
inline const QString kOpenFileRequired = QStringLiteral("OpenFileRequired");

enum class GroupProperty { Enabled, Visible };

// Adds the group entry to the command's tag.
void AddToCommandGroup(QObject* command, const QString& group);
bool IsInCommandGroup(const QObject* command, const QString& group);
// Sets the enabled state or the visibility of every menu item, toolbar button and push button
// under `window` whose tag names the group (letter case ignored).
void SetCommandGroup(QObject* window, const QString& group, bool value, GroupProperty property);
