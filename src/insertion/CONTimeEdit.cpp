/*
 * Builds an hours:minutes editor from a disabled, read-only line edit that draws the outer frame,
 * a panel in the base colour set inside it, and two frameless boxes with a colon label between
 * them. Edits in either box go through HourChanged or MinuteChanged. When a text is refused, the
 * handler puts back the last accepted text through Replace, with signals blocked so its own
 * correction does not run it again. SetText sets writing_ around its two writes, which keeps hour
 * overflow out of the minutes. An event filter on both boxes moves the caret across the colon.
 */
#include "insertion/CONTimeEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "core/ModString.h"
#include "ui/Cp1252.h"

namespace {

// The size before the font is considered; sizeHint only makes the height larger when the font
// needs more.
constexpr int kDesignWidth = 82;
constexpr int kDesignHeight = 26;
// The sunken frame around the boxes.
constexpr int kInset = 2;
constexpr int kMaxDigits = 2;
constexpr int kMaxMinute = 59;

bool IsBlank(const QString& text) {
  return IsBlankText(ToCp1252(text));
}

bool IsNumber(const QString& text) {
  return IsNumericText(ToCp1252(text));
}

// Each box has no frame of its own, so the single sunken frame drawn by Text1 surrounds both.
QLineEdit* MakeBox(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFrame(false);
  box->setAlignment(alignment);
  return box;
}

}  // namespace

CONTimeEdit::CONTimeEdit(QWidget* parent) : QWidget(parent) {
  BuildControls();
  connect(txtHour, &QLineEdit::textChanged, this, &CONTimeEdit::HourChanged);
  connect(txtMin, &QLineEdit::textChanged, this, &CONTimeEdit::MinuteChanged);
  // Resizing to the hint gives the widget its design size even before a layout places it.
  resize(sizeHint());
}

void CONTimeEdit::BuildControls() {
  // Text1 only draws the frame: being disabled, it takes neither input nor focus, and
  // LayOutControls stretches it over the whole widget.
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setEnabled(false);
  pic = new QWidget(this);
  pic->setObjectName(QStringLiteral("pic"));
  // The panel fills itself with the Base colour, so the space around the colon matches the boxes'
  // background.
  QPalette colours = pic->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Base));
  pic->setPalette(colours);
  pic->setAutoFillBackground(true);
  txtHour = MakeBox(pic, "txtHour", Qt::AlignRight | Qt::AlignVCenter);
  lblColon = new QLabel(QStringLiteral(":"), pic);
  lblColon->setObjectName(QStringLiteral("lblColon"));
  lblColon->setAlignment(Qt::AlignCenter);
  txtMin = MakeBox(pic, "txtMin", Qt::AlignLeft | Qt::AlignVCenter);
  setFocusProxy(txtHour);
  txtHour->installEventFilter(this);
  txtMin->installEventFilter(this);
}

QString CONTimeEdit::Text() const {
  // No padding is added: an hour box holding "7" and a minute box holding "5" give "7:5".
  return txtHour->text() + ':' + txtMin->text();
}

void CONTimeEdit::SetText(const QString& text) {
  QString hour = QStringLiteral("0");
  QString minute = QStringLiteral("0");
  const qsizetype colon = text.indexOf(':');
  if (!IsBlank(text) && IsTimeText(ToCp1252(text))) {
    // The change handlers still run on these writes and correct what they refuse; for example, a
    // minute part above 59 falls back to the last minutes.
    hour = text.left(colon);
    minute = text.mid(colon + 1);
  }
  writing_ = true;
  txtHour->setText(hour);
  txtMin->setText(minute);
  writing_ = false;
}

QSize CONTimeEdit::sizeHint() const {
  // For a font 16 pixels high this gives 16 + 8 = 24, so the design height of 26 is kept.
  return {kDesignWidth, std::max(kDesignHeight, fontMetrics().height() + 4 * kInset)};
}

void CONTimeEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutControls();
}

// The two boxes share the inner width half and half, the colon between them.
void CONTimeEdit::LayOutControls() {
  Text1->setGeometry(rect());
  // Example for a width of 82 with a colon 4 wide: the inner width is 78, the hours get 39 - 2 - 1
  // = 36 pixels, the colon sits at 37, and the minutes start at 41 and are 37 wide.
  const int width = std::max(0, this->width() - 2 * kInset);
  const int height = std::max(0, this->height() - 2 * kInset);
  pic->setGeometry(kInset, kInset, width, height);
  const int colonWidth = lblColon->sizeHint().width();
  const int hourWidth = std::max(0, width / 2 - colonWidth / 2 - 1);
  txtHour->setGeometry(0, 0, hourWidth, height);
  lblColon->setGeometry(hourWidth + 1, 0, colonWidth, height);
  txtMin->setGeometry(hourWidth + 1 + colonWidth, 0, std::max(0, width / 2 - colonWidth / 2),
                      height);
}

// The caret crosses the colon: Right at the end of the hours, Left at the start of the
// minutes.
bool CONTimeEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Only unmodified keys and keypad arrows cross between the boxes; with Shift or any other
  // modifier, the box handles the key itself.
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
  if (watched == txtHour && key->key() == Qt::Key_Right &&
      txtHour->cursorPosition() == txtHour->text().size()) {
    txtMin->setFocus();
    txtMin->setCursorPosition(0);
    // Returning true consumes the key, so the box the caret just left does not also move its own
    // caret.
    return true;
  }
  if (watched == txtMin && key->key() == Qt::Key_Left && txtMin->cursorPosition() == 0) {
    txtHour->setFocus();
    txtHour->setCursorPosition(kMaxDigits);
    return true;
  }
  return false;
}

// A blank box shows 0; what is no number goes back to the last hours. A third character
// keeps the first two in the hours; typed, it goes on, with the caret, into the minutes.
void CONTimeEdit::HourChanged(const QString& text) {
  QString accepted = text;
  QString overflow;
  if (IsBlank(text)) {
    accepted = QStringLiteral("0");
  } else if (!IsNumber(text)) {
    accepted = IsBlank(lastHour_) ? QStringLiteral("0") : lastHour_;
  } else if (text.size() > kMaxDigits) {
    // Example: typing a third digit into "12" gives "123". The hours keep "12", "3" becomes the
    // minute text, and MinuteChanged then checks it like a typed minute.
    accepted = text.left(kMaxDigits);
    overflow = text.mid(kMaxDigits);
  }
  if (accepted != text) Replace(txtHour, accepted);
  // Stored before the overflow step, so a later refusal goes back to the two characters that were
  // kept.
  lastHour_ = accepted;
  if (overflow.isEmpty() || writing_) return;
  txtMin->setText(overflow);
  txtMin->setFocus();
  txtMin->setCursorPosition(int(txtMin->text().size()));
}

// Minutes are whole numbers of up to two characters from 0 to 59; anything else goes back to
// the last minutes.
void CONTimeEdit::MinuteChanged(const QString& text) {
  QString accepted = text;
  if (IsBlank(text)) {
    accepted = QStringLiteral("0");
  } else {
    const std::optional<double> value = NumericValue(ToCp1252(text));
    // Example: "7" is kept, while "60", "-1" or "abc" return to the last minutes, or to "0" when
    // none were kept.
    if (text.size() > kMaxDigits || !value || *value < 0 || *value > kMaxMinute)
      accepted = IsBlank(lastMinute_) ? QStringLiteral("0") : lastMinute_;
  }
  if (accepted != text) Replace(txtMin, accepted);
  lastMinute_ = accepted;
}

void CONTimeEdit::Replace(QLineEdit* box, const QString& text) {
  // The blocker silences only this box, and only until the function returns.
  const QSignalBlocker quiet(box);
  box->setText(text);
}
