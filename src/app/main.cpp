/*
 * The entry point answers a lone "--version" or "--help" by printing to standard output before any
 * QApplication exists. Every other command line goes to Main. The help text is followed by the
 * settings file and shipped folder resolved for the running program.
 */
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/AppIdentity.h"
#include "app/Startup.h"
#include "settings/ProgramFolders.h"

namespace {
const char* const kUsage =
    "Usage: quillmark [--new-window] [SCRIPT...]\n"
    "Edit Duke Nukem 3D CON scripts.\n"
    "\n"
    "  SCRIPT        a script to open, each in a tab of its own (a name with blanks may be\n"
    "                quoted); when Quillmark runs already on this display, its window opens\n"
    "                them\n"
    "  --new-window  start a window of its own even when Quillmark runs already\n"
    "  --version     print the version and exit\n"
    "  --help        print this text and exit\n"
    "\n"
    "The settings file Quillmark.cfg lives beside the program when its folder is writable,\n"
    "otherwise in $XDG_CONFIG_HOME/quillmark (~/.config/quillmark); a relative language\n"
    "definition is looked for there first, then among the shipped files.\n";

void PrintHelp() {
  std::fputs(kUsage, stdout);
  // The folder comes from RunningProgramFolder because no QApplication exists yet to report its
  // directory.
  const ProgramFolders folders = CurrentProgramFolders(RunningProgramFolder());
  std::printf("\nSettings file in use: %s\nShipped files: %s\n", folders.SettingsFile().c_str(),
              folders.shipped.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  // Only a single argument counts: "--version" given together with a script or another option goes
  // to Main like any other argument.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", TitleWithVersion().c_str());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    PrintHelp();
    return 0;
  }
  // The QApplication is built only here, so help and version output need no display.
  QApplication application(argc, argv);
  return Main(application);
}
