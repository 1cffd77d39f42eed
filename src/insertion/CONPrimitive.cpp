/*
 * Shows and edits the parameters of a block's primitive. A read-only syntax line sits at the top,
 * with one row below it for each parameter: a label, an input chosen by data type, and a "..."
 * builder button when the parameter has a builder. SetBlock and Refresh rebuild the rows. The
 * inputs write back through Write, which does nothing while a rebuild runs or when the block has
 * no value of that name. Focus on an input or button reaches eventFilter, which reads the row's
 * index from a property, marks the row's label and the syntax line, and emits the parameter's
 * description.
 */
#include "insertion/CONPrimitive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "analysis/CBlock.h"
#include "core/ModTag.h"
#include "definition/ParameterNumber.h"
#include "settings/AppSettings.h"
#include "ui/Cp1252.h"
#include "ui/WindowHelpers.h"

namespace {

// Pixel layout of the rows.
constexpr int kSyntaxLeft = 70;
// Rows begin at this height, or lower when the syntax box is taller.
constexpr int kFirstRowTop = 25;
constexpr int kRowGap = 5;
constexpr int kMinInputLeft = 105;
constexpr int kLabelGap = 6;
constexpr int kRightMargin = 5;
constexpr int kBuilderButtonWidth = 20;

// Every control of a row carries its parameter's Index under this property.

int TagOf(const QObject* control) {
  // MakeRow sets this property on every control of a row; toInt gives 0 when it is absent.
  return control->property(kTagProperty).toInt();
}

// Formats a stretch of the syntax box's text.
void FormatStretch(QTextEdit* box, int start, int length, bool bold, bool italic, bool underline,
                   const QColor& colour) {
  // The cursor selects [start, start + length). The merged format sets all four attributes, so
  // earlier formatting of the stretch is replaced.
  QTextCursor cursor(box->document());
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  format.setFontUnderline(underline);
  format.setForeground(colour);
  cursor.mergeCharFormat(format);
}

}  // namespace

CONPrimitive::CONPrimitive(QWidget* parent) : QWidget(parent), tilePicker_(ProgramTilePicker()) {
  setObjectName(QStringLiteral("cp"));
  // The window colour, or the button face of the compatible look.
  backColor_ =
      palette().color(SettingIsOn("General_CompatibleLook") ? QPalette::Button : QPalette::Base);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, backColor_);
  setPalette(colours);
  setAutoFillBackground(true);

  lblSyntax = new QLabel(QStringLiteral("Syntax:"), this);
  lblSyntax->setObjectName(QStringLiteral("lblSyntax"));
  rtbSyntax = new QTextEdit(this);
  rtbSyntax->setObjectName(QStringLiteral("rtbSyntax"));
  rtbSyntax->setReadOnly(true);
  rtbSyntax->setFrameShape(QFrame::NoFrame);
  rtbSyntax->setLineWrapMode(QTextEdit::NoWrap);
  rtbSyntax->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rtbSyntax->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rtbSyntax->document()->setDocumentMargin(0);
  QPalette syntaxColours = rtbSyntax->palette();
  syntaxColours.setColor(QPalette::Base, backColor_);
  rtbSyntax->setPalette(syntaxColours);
  // The syntax line is only read: the focus goes to the inputs.
  rtbSyntax->setFocusPolicy(Qt::NoFocus);
  // The label is at least 36 pixels wide. Its width and the box's share one line height, the
  // font's height plus 2.
  const int lineHeight = fontMetrics().height() + 2;
  lblSyntax->setGeometry(0, 0, std::max(36, lblSyntax->sizeHint().width()), lineHeight);
  // The width may still be 0 here; resizeEvent fits the box to the panel's width later.
  rtbSyntax->setGeometry(kSyntaxLeft, 0, std::max(0, width() - kSyntaxLeft), lineHeight);
}

void CONPrimitive::SetBlock(std::shared_ptr<CBlock> block) {
  block_ = std::move(block);
  Rebuild();
}

void CONPrimitive::Refresh() {
  Rebuild();
}

void CONPrimitive::FocusFirstControl() {
  if (!rows_.empty()) rows_.front().input->setFocus();
}

QWidgetList CONPrimitive::RowControls() const {
  QWidgetList controls;
  for (const Row& row : rows_) {
    controls << row.input;
    if (row.button) controls << row.button;
  }
  return controls;
}

void CONPrimitive::Rebuild() {
  // The flag stays set for the whole rebuild, so change signals raised while inputs get their
  // first values do not write to the block.
  rebuilding_ = true;
  const std::shared_ptr<CPrimitive> primitive = block_ ? block_->Primitive() : nullptr;
  // Without a primitive, the old rows and syntax line are left as they are.
  if (primitive) {
    RemoveRows();
    ShowSyntax(*primitive);
    for (const auto& parameter : primitive->Parameters())
      rows_.push_back(MakeRow(parameter));
    LayOutRows();
    // Focusing the panel then focuses the first input; there is no proxy when there are no
    // parameters.
    setFocusProxy(rows_.empty() ? nullptr : rows_.front().input);
    emit RowsRebuilt();
  }
  rebuilding_ = false;
}

// The rows are never rebuilt from inside their own events, so they can go at once; the one
// that holds the focus says nothing more as it loses it.
void CONPrimitive::RemoveRows() {
  // The proxy is cleared before the control it may point at is deleted.
  setFocusProxy(nullptr);
  for (const Row& row : rows_) {
    for (QWidget* control :
         {static_cast<QWidget*>(row.label), row.input, static_cast<QWidget*>(row.button)}) {
      if (!control) continue;
      // This drops every connection from the control to this panel, including lambdas that use the
      // panel as their context.
      control->disconnect(this);
      delete control;
    }
  }
  rows_.clear();
}

void CONPrimitive::ShowSyntax(const CPrimitive& primitive) {
  rtbSyntax->setPlainText(FromCp1252(primitive.Syntax()));
  // The whole line is reset to plain black, so formatting from an earlier primitive does not carry
  // over.
  FormatStretch(rtbSyntax, 0, rtbSyntax->toPlainText().size(), false, false, false, Qt::black);
}

CONPrimitive::Row CONPrimitive::MakeRow(const std::shared_ptr<CParameter>& parameter) {
  Row row;
  // The index ties a row's controls together: it goes into their property and into the builder
  // button's lambda.
  row.index = parameter->Index();
  const QString help = FromCp1252(parameter->Description());
  row.label = new QLabel(FromCp1252(parameter->ParameterName() + ":"), this);
  row.label->setObjectName(QStringLiteral("lblParam"));
  row.label->setToolTip(help);
  row.input = MakeInput(parameter);
  row.input->setToolTip(help);
  row.label->setBuddy(row.input);
  // A negative Builder() means the parameter has no builder. The button captures the index rather
  // than the row, so OpenBuilder finds the row again afterwards.
  if (parameter->Builder() >= 0) {
    row.button = new QPushButton(QStringLiteral("..."), this);
    row.button->setObjectName(QStringLiteral("cmdParam"));
    row.button->setToolTip(QStringLiteral("Build the value"));
    row.button->setAccessibleName(
        QStringLiteral("Build %1").arg(FromCp1252(parameter->ParameterName())));
    connect(row.button, &QPushButton::clicked, this,
            [this, index = row.index] { OpenBuilder(index); });
  }
  for (QWidget* control :
       {static_cast<QWidget*>(row.label), row.input, static_cast<QWidget*>(row.button)}) {
    if (!control) continue;
    control->setProperty(kTagProperty, row.index);
    // Labels get no filter because they take no focus; only the input and the button report
    // FocusIn.
    if (control != row.label) control->installEventFilter(this);
    control->show();
  }
  return row;
}

QWidget* CONPrimitive::MakeInput(const std::shared_ptr<CParameter>& parameter) {
  const std::string value = ValueOf(*parameter);
  switch (parameter->DataType()) {
    case kTypeFlag: {
      auto* box = new QCheckBox(this);
      box->setObjectName(QStringLiteral("chkParam"));
      // The box is checked only when the value equals the data's "yes" tag, and a toggle writes
      // the "yes" or "no" tag.
      box->setChecked(value == GetTag(parameter->Data(), "yes"));
      connect(box, &QCheckBox::toggled, this, [this, parameter](bool checked) {
        Write(*parameter, GetTag(parameter->Data(), checked ? "yes" : "no"));
      });
      return box;
    }
    case kTypeChoice: {
      auto* list = new QComboBox(this);
      list->setObjectName(QStringLiteral("cboParam"));
      for (const auto& item : parameter->List())
        list->addItem(FromCp1252(item->Label()));
      // A temporary row selects the current value. This happens before activated is connected, and
      // activated fires only on a choice made by the user.
      ShowValue({0, nullptr, list, nullptr}, *parameter, value);
      // Only a choice of the user writes: a value that is not among the choices stays.
      connect(list, &QComboBox::activated, this, [this, parameter](int position) {
        // The list's items are numbered from 1 and the combo's entries from 0, so position 0 maps
        // to item 1.
        if (const auto item = parameter->List().GetItemAtIndex(position + 1))
          Write(*parameter, item->Value());
      });
      return list;
    }
    default:
      return MakeTextBox(parameter);
  }
}

// Text and numbers, and any data type the panel does not know.
QLineEdit* CONPrimitive::MakeTextBox(const std::shared_ptr<CParameter>& parameter) {
  auto* box = new QLineEdit(FromCp1252(ValueOf(*parameter)), this);
  box->setObjectName(QStringLiteral("txtParam"));
  // A non-number text goes to the block on every edit, converted to Cp1252.
  if (parameter->DataType() != kTypeNumber) {
    connect(box, &QLineEdit::textEdited, this,
            [this, parameter](const QString& text) { Write(*parameter, ToCp1252(text)); });
    return box;
  }
  // While typing, the box keeps what is typed ("-", "12-") and the block takes its tidy
  // number; the box shows that number once editing ends.
  connect(box, &QLineEdit::textEdited, this, [this, parameter](const QString& text) {
    Write(*parameter, TidyNumber(ToCp1252(text), *parameter));
  });
  connect(box, &QLineEdit::editingFinished, this, [this, parameter, box] {
    const std::string tidy = TidyNumber(ToCp1252(box->text()), *parameter);
    // The box is rewritten, and the tidy value written again, only when the typed text differs
    // from it.
    if (ToCp1252(box->text()) == tidy) return;
    box->setText(FromCp1252(tidy));
    Write(*parameter, tidy);
  });
  return box;
}

void CONPrimitive::ShowValue(const Row& row, const CParameter& parameter,
                             const std::string& value) {
  // The kind of input decides how the value is shown.
  if (auto* box = qobject_cast<QLineEdit*>(row.input)) {
    box->setText(FromCp1252(value));
  } else if (auto* check = qobject_cast<QCheckBox*>(row.input)) {
    check->setChecked(value == GetTag(parameter.Data(), "yes"));
  } else if (auto* list = qobject_cast<QComboBox*>(row.input)) {
    const auto item = parameter.List().FindValue(value);
    // The first entry is the default, or -1 for an empty list. A value that is not in the list
    // therefore shows the first entry, and nothing is written.
    int position = list->count() > 0 ? 0 : -1;
    for (int k = 0; item && k < list->count(); ++k)
      if (parameter.List().GetItemAtIndex(k + 1) == item) position = k;
    list->setCurrentIndex(position);
  }
}

// Labels as wide as the widest name needs; inputs fill the rest of the width, less the
// "..." of a row that has one.
void CONPrimitive::LayOutRows() {
  // Labels are at least 99 pixels wide and rows at least 20 pixels high.
  int labelWidth = 99;
  int rowHeight = 20;
  for (const Row& row : rows_) {
    labelWidth = std::max(labelWidth, row.label->sizeHint().width());
    rowHeight = std::max(rowHeight, row.input->sizeHint().height());
  }
  // Inputs start at 105 pixels, or further right when the widest label plus the gap needs more.
  const int inputLeft = std::max(kMinInputLeft, labelWidth + kLabelGap);
  const int pitch = rowHeight + kRowGap;
  // A syntax box 18 pixels high gives max(25, 23) = 25.
  const int top = std::max(kFirstRowTop, rtbSyntax->height() + kRowGap);
  for (size_t k = 0; k < rows_.size(); ++k) {
    const Row& row = rows_[k];
    const int y = top + pitch * int(k);
    row.label->setGeometry(0, y + (rowHeight - row.label->sizeHint().height()) / 2,
                           inputLeft - kLabelGap, row.label->sizeHint().height());
    // At a width of 400 with inputs at 105, the input is 400 - 105 - 5 = 290 wide. With a button
    // it is 265 wide, and the button sits at 400 - 20 - 5 = 375.
    int inputWidth = width() - inputLeft - kRightMargin;
    if (row.button) {
      inputWidth -= kBuilderButtonWidth + kRightMargin;
      row.button->setGeometry(width() - kBuilderButtonWidth - kRightMargin, y, kBuilderButtonWidth, rowHeight);
    }
    row.input->setGeometry(inputLeft, y, std::max(0, inputWidth), rowHeight);
  }
  // The minimum height covers all rows, so a resizable scroll area scrolls rather than squeezing
  // them.
  setMinimumHeight(rows_.empty() ? top : top + pitch * int(rows_.size()));
}

void CONPrimitive::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the width follows the panel; the syntax box keeps its height.
  rtbSyntax->resize(std::max(0, width() - kSyntaxLeft), rtbSyntax->height());
  LayOutRows();
}

bool CONPrimitive::eventFilter(QObject* watched, QEvent* event) {
  // The base filter's result is passed on, so the focus event is not consumed.
  if (event->type() == QEvent::FocusIn) RowFocused(TagOf(watched));
  return QWidget::eventFilter(watched, event);
}

void CONPrimitive::RowFocused(int index) {
  for (const Row& row : rows_) {
    // Every label is refreshed each time: the focused row's label becomes red and underlined, and
    // the others go back to the panel's text colour.
    const bool focused = row.index == index;
    QFont font = row.label->font();
    font.setUnderline(focused);
    row.label->setFont(font);
    QPalette colours = row.label->palette();
    colours.setColor(QPalette::WindowText,
                     focused ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    row.label->setPalette(colours);
  }
  HighlightSyntax(index);
  const std::shared_ptr<CPrimitive> primitive = block_ ? block_->Primitive() : nullptr;
  // Contains is checked first because Peek is called with an index that came from a control's
  // property.
  if (primitive && primitive->Parameters().Contains(index))
    emit StatusChanged(FromCp1252(primitive->Parameters().Peek(index)->Description()));
}

// Every parameter in italics, the focused one red and underlined, the name in bold.
void CONPrimitive::HighlightSyntax(int focusedIndex) {
  const std::shared_ptr<CPrimitive> primitive = block_ ? block_->Primitive() : nullptr;
  if (!primitive) return;
  const QString syntax = rtbSyntax->toPlainText();
  for (const auto& parameter : primitive->Parameters()) {
    const QString shown = FromCp1252(parameter->ToString());
    // Only the first match of a space followed by the parameter's text is used, and at + 1 skips
    // the space. A parameter not found that way is left unformatted.
    const int at = syntax.indexOf(' ' + shown);
    if (at < 0) continue;
    const bool focused = parameter->Index() == focusedIndex;
    FormatStretch(rtbSyntax, at + 1, shown.size(), false, true, focused,
                  focused ? QColor(255, 0, 0) : QColor(Qt::black));
  }
  // The first occurrence of the name is made bold after the parameters, so it keeps its bold even
  // where a parameter's stretch overlapped it.
  const int name = syntax.indexOf(FromCp1252(primitive->PrimitiveName()));
  if (name >= 0)
    FormatStretch(rtbSyntax, name, int(primitive->PrimitiveName().size()), true, false, false,
                  Qt::black);
  // The cursor goes back to the start, so the box shows the beginning of the line.
  rtbSyntax->moveCursor(QTextCursor::Start);
}

// The builder starts from the row's value; what it hands back takes the path of a typed
// value. The window is modal, but the host may still rebuild the rows meanwhile: the row is
// looked up again afterwards.
void CONPrimitive::OpenBuilder(int index) {
  // A copy of the block is held, so the comparison after exec can tell whether SetBlock ran during
  // the dialog.
  const std::shared_ptr<CBlock> block = block_;
  const std::shared_ptr<CPrimitive> primitive = block ? block->Primitive() : nullptr;
  const auto parameter = primitive ? primitive->Parameters().Peek(index) : nullptr;
  if (!parameter) return;
  FrmBuilder builder(window());
  builder.SetActorNames(actorNames_);
  builder.SetTilePicker(tilePicker_);
  builder.SetData(ValueOf(*parameter));
  builder.SetBuilder(parameter->Builder());
  // When the builder reports an error, no window is shown and nothing is written.
  if (builder.Error()) return;
  builder.setWindowTitle(
      FromCp1252("Building " + primitive->PrimitiveName() + "." + parameter->ParameterName()));
  builder.exec();
  // A cancelled dialog, or a block replaced in the meantime, discards the result.
  if (builder.IsCancelled() || block != block_) return;
  std::string value = builder.Data();
  // A number from the builder is tidied like a typed one.
  if (parameter->DataType() == kTypeNumber) value = TidyNumber(value, *parameter);
  Write(*parameter, value);
  // The row is looked up by its index, because the rows may have been rebuilt while the dialog was
  // open.
  for (const Row& row : rows_)
    if (row.index == index) ShowValue(row, *parameter, value);
}

std::string CONPrimitive::ValueOf(const CParameter& parameter) const {
  // The value is read by parameter name from the block's values; an absent item gives the empty
  // string.
  const CList::Pointer item = block_->Values().Item(parameter.ParameterName());
  return item ? item->Value() : std::string();
}

void CONPrimitive::Write(const CParameter& parameter, const std::string& value) {
  // Any of these cases drops the value without notice.
  if (rebuilding_ || !block_ || !block_->Values().HasItem(parameter.ParameterName())) return;
  block_->SetValue(parameter.ParameterName(), value);
}

QScrollArea* ScrolledPanel(CONPrimitive* panel, QWidget* parent) {
  auto* scroller = new QScrollArea(parent);
  scroller->setFrameShape(QFrame::NoFrame);
  // The panel's width follows the viewport, while its minimum height from LayOutRows sets the
  // vertical scroll range. Horizontal scrolling stays off.
  scroller->setWidgetResizable(true);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidget(panel);
  // The viewport does not paint its own background, so the panel's filled colour is what shows.
  scroller->viewport()->setAutoFillBackground(false);
  return scroller;
}
