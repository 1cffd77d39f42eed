// The reference compile of the build-time measurement: what one window's file of this project
// costs to parse before any of its own code.
#include <QtWidgets>
#include <Qsci/qsciscintilla.h>
