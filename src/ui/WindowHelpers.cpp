/*
 * Gives windows shared adjustments: numeric-only line edits, an optional button-face look, label
 * buddies with accessible names, and a stay-on-top switch that keeps the window's place.
 */
#include "ui/WindowHelpers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "settings/AppSettings.h"
#include "core/ModMain.h"
#include "ui/Cp1252.h"

namespace {
void ButtonFaceBackground(QWidget* widget) {
  // Copies the Button colour into the Window role. Auto-fill is needed, or the widget never paints
  // that role behind itself.
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  widget->setPalette(colours);
  widget->setAutoFillBackground(true);
}
}  // namespace

void ForceNumericText(QLineEdit* control) {
  // The text is first turned into Windows-1252 bytes, which ToLong then parses; its result is
  // written back as decimal text.
  control->setText(QString::number(ToLong(ToCp1252(control->text()))));
}

void ApplyCompatibleLook(QWidget* window) {
  if (!SettingIsOn("General_CompatibleLook")) return;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // The name test comes first, so a group box named "pic..." gets the background but is not
    // drawn flat.
    if (child->objectName().startsWith(QLatin1String("pic"))) {
      ButtonFaceBackground(child);
    } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
      frame->setFlat(true);
      ButtonFaceBackground(frame);
    } else if (auto* check = qobject_cast<QCheckBox*>(child)) {
      ButtonFaceBackground(check);
    }
  }
}

void SetLabelFor(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  // Every control gets the buddy; only item views also take the label's text as their accessible
  // name.
  if (!qobject_cast<QAbstractItemView*>(control)) return;
  // "&Elements:" reads "Elements"; "&&" is a plain "&".
  static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
  QString name = label->text();
  name.replace(mnemonic, QStringLiteral("\\1"));
  // Example: "&Elements:" becomes "Elements:" after the mnemonic replacement, and the trailing
  // colon is then removed to give "Elements".
  control->setAccessibleName(name.trimmed().remove(QRegularExpression(QStringLiteral(":$"))));
}

bool SetTopMost(QWidget* window, bool on) {
  const bool shown = window->isVisible();
  const QRect place = window->geometry();
  // Changing the flags takes the window off the screen; it comes back where it was.
  window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) {
    // The geometry read before the flag change is put back, and show is needed because changing
    // the flags hides a visible window.
    window->setGeometry(place);
    window->show();
  }
  // Returns the requested state, not a value read back from the window's flags.
  return on;
}
