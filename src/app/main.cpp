#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/AppIdentity.h"
#include "app/Startup.h"

namespace {
const char* const kUsage =
    "Usage: quillmark [SCRIPT]\n"
    "Edit Duke Nukem 3D CON scripts.\n"
    "\n"
    "  SCRIPT      the script to open at start-up (a name with blanks may be quoted)\n"
    "  --version   print the version and exit\n"
    "  --help      print this text and exit\n"
    "\n"
    "The settings file Quillmark.cfg and the language definition live in the program's "
    "folder.\n";
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", TitleWithVersion().c_str());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  QApplication application(argc, argv);
  return Main(application);
}
