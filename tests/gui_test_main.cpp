#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "ui/Windows1252Glyphs.h"

// Widget tests need one application object for the whole run.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows' recovery files go to a folder of the run's own, never the user's.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  QApplication app(argc, argv);
  InstallWindows1252Glyphs(QStringLiteral(QM_BINARY_DIR "/bin"));  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
