#pragma once

#include <QString>

// What a bug report needs to know about the system the program runs on, as plain text lines
// "Name: value": operating system and kernel, processors, memory, the Qt and QScintilla
// versions, the screen, the application folder, the settings file, the definition file and the
// recovery files' folder.
QString SystemInformationText(const QString& applicationFolder);
