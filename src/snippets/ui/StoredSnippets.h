#pragma once

#include <QString>
#include <string>

class QWidget;

// The program's snippets (AppSnippets) kept with the settings as the list "Snippets_List".

// Fills the store from the list. At a first run, when the settings have never held the list,
// the store gets the starter snippets shipped in the application folder's "snippets" folder
// instead, and the list is written. Each file that exists but cannot be read is told once and
// left out.
void ReadStoredSnippets(const std::string& applicationFolder, QWidget* parent);
// Stores the list of the store's snippet files in the settings.
void WriteStoredSnippets();
// Where a snippet goes when its own file cannot be written (a starter snippet of an
// installed program): the user's snippets folder.
QString UserSnippetsFolder();
