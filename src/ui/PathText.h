#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

// File names travel through the model as the file system's own bytes, so that every file the
// system can name can be opened and stored in the recent-files list unchanged.
inline std::string PathBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}
inline QString PathText(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}
