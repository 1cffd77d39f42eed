#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Small window functions shared by the program's windows.

// The property that carries a control's tag: a number or text the window keeps with it.
inline constexpr char kTagProperty[] = "Tag";

// A numeric text becomes its value as a whole number (rounded as ToLong rounds, so "08" gives
// "8"); any other text becomes "0". A number beyond the 32-bit range throws
// std::overflow_error.
void ForceNumericText(QLineEdit* control);

// When "General_CompatibleLook" is "yes": picture panels (names beginning with "pic"), frames
// and check boxes take the button face colour as background, and frames are drawn flat.
// Nothing otherwise.
void ApplyCompatibleLook(QWidget* window);

// Makes `label` the caption of `control`: its mnemonic moves the focus there, and assistive
// tools read it as the control's name (lists and trees, which do not look for their label, are
// given its text).
void SetLabelFor(QLabel* label, QWidget* control);

// Keeps the window above all others (on) or lets it go back among them (off), without moving
// or sizing it. Returns true when the window is now kept on top.
bool SetTopMost(QWidget* window, bool on);

// Names a control and puts it at its place in its window: for windows laid out in pixels.
template <typename Control>
Control* Place(Control* control, const char* name, int x, int y, int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(x, y, width, height);
  return control;
}
