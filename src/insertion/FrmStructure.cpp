#include "insertion/FrmStructure.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "analysis/CBlock.h"
#include "analysis/CParser.h"
#include "core/LineBreaks.h"
#include "core/ModString.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmStructureErrors.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/Icons.h"
#include "ui/WindowHelpers.h"

namespace {

enum Page { kStructurePage = 0, kCodePage = 1 };
const QSize kHeadSize(48, 48);
const QSize kMarkSize(16, 16);
// The header pictures of the structure kinds, by ImageID 1 to 4: those of the object tree.
constexpr std::array<const char*, 4> kHeadImages = {"tree-star", "tree-gem", "tree-bolt",
                                                    "tree-link"};

// No lines for a text of spaces only; otherwise one more than its line breaks (a CR LF or a
// lone CR).
long LineCount(std::string_view text) {
  if (TrimSpaces(std::string(text)).empty()) return 0;
  return 1 + long(std::count(text.begin(), text.end(), '\r'));
}

// The block's structure name, or nothing for a block without structure.
std::string StructureNameOf(const CBlock& block) {
  const auto structure = block.Structure();
  return structure ? structure->StructureName() : std::string();
}

// The window's own block: the text, structure (or primitive) and problems of the given one,
// made within the document's parser so that a blanked code gets the structure's markers.
std::shared_ptr<CBlock> CopyOf(CBlock& block, CParser& parser) {
  auto copy = std::make_shared<CBlock>();
  copy->SetParent(&parser);
  if (block.Structure())
    copy->SetStructure(block.Structure());
  else
    copy->SetPrimitive(block.Primitive());
  copy->SetText(std::string(block.Text()));
  for (const int code : FrmStructureErrors::ErrorCodes(block.ErrorString()))
    copy->AddError(code);
  return copy;
}

// The code box separates lines by LF; the block by CR LF.
QString CodeBoxText(std::string_view text) {
  return FromCp1252(WithLf(text));
}

}  // namespace

FrmStructure::FrmStructure(CParser& parser, QWidget* parent) : QDialog(parent), parser_(parser) {
  BuildWindow();
  Connect();
  ChainTabOrder();
  FillObjectTypes();
  ApplyCompatibleLook(this);
}

FrmStructure::~FrmStructure() = default;

void FrmStructure::BuildWindow() {
  setObjectName(QStringLiteral("FrmStructure"));
  setWindowTitle(QStringLiteral("Add Structure"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(false);
  setMinimumSize(330, 300);
  BuildHeader();
  BuildTabs();
  BuildButtons();
  barStatus = new QStatusBar(this);
  barStatus->setObjectName(QStringLiteral("barStatus"));
  resize(376, 393);
}

void FrmStructure::BuildHeader() {
  Shape1 = Place(new QFrame(this), "Shape1", 0, 0, 377, 49);
  Shape1->setAutoFillBackground(true);
  Shape1->setBackgroundRole(QPalette::Mid);
  imgHead = Place(new QLabel(this), "imgHead", 8, 0, 48, 48);
  lblName = Place(new QLabel(QStringLiteral("[Empty]"), this), "lblName", 64, 0, 312, 16);
  QFont bold = lblName->font();
  bold.setBold(true);
  lblName->setFont(bold);
  lblType = Place(new QLabel(QStringLiteral("Define"), this), "lblType", 64, 16, 312, 17);
  lblInfo =
      Place(new QLabel(QStringLiteral("Length: 321; Lines: 3"), this), "lblInfo", 63, 32, 165, 17);
  imgErrors = Place(new QLabel(this), "imgErrors", 224, 31, 16, 16);
  imgErrors->setPixmap(OwnPicture("error-mark", kMarkSize));
  lblErrors =
      Place(new QLabel(QStringLiteral("Errors Found"), this), "lblErrors", 245, 32, 120, 15);
  // The keyboard reaches the errors too: Tab to the words, Space or Enter.
  lblErrors->setFocusPolicy(Qt::TabFocus);
  for (QLabel* clickable : {imgErrors, lblErrors}) {
    clickable->setCursor(Qt::PointingHandCursor);
    clickable->setToolTip(QStringLiteral("Show the errors"));
    clickable->installEventFilter(this);
  }
}

void FrmStructure::BuildTabs() {
  tabMain = Place(new QTabWidget(this), "tabMain", 5, 55, 366, 278);
  picStructure = new QWidget;
  picStructure->setObjectName(QStringLiteral("picStructure"));
  lblObjectType = new QLabel(QStringLiteral("Object &Type:"), picStructure);
  lblObjectType->setObjectName(QStringLiteral("lblObjectType"));
  cboObjectType = new QComboBox(picStructure);
  cboObjectType->setObjectName(QStringLiteral("cboObjectType"));
  cboObjectType->setMinimumWidth(146);
  lblObjectType->setBuddy(cboObjectType);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(lblObjectType);
  typeRow->addWidget(cboObjectType);
  typeRow->addStretch();
  cp = new CONPrimitive;
  QScrollArea* scroller = ScrolledPanel(cp, picStructure);
  auto* page = new QVBoxLayout(picStructure);
  page->setContentsMargins(3, 3, 3, 3);
  page->addLayout(typeRow);
  page->addWidget(scroller);

  txtCode = new QPlainTextEdit;
  txtCode->setObjectName(QStringLiteral("txtCode"));
  txtCode->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtCode->setTabChangesFocus(true);
  txtCode->setAccessibleName(QStringLiteral("Code"));
  tabMain->addTab(picStructure, QStringLiteral("&Structure"));
  tabMain->addTab(txtCode, QStringLiteral("&Code"));
}

void FrmStructure::BuildButtons() {
  cmdSave = Place(new QPushButton(QStringLiteral("&Save"), this), "cmdSave", 112, 338, 81, 25);
  cmdSave->setDefault(true);
  cmdCancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 200, 338, 81, 25);
  cmdHelp = Place(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp", 288, 338, 81, 25);
}

void FrmStructure::Connect() {
  connect(cboObjectType, &QComboBox::activated, this,
          [this](int index) { ObjectTypeChosen(cboObjectType->itemText(index)); });
  connect(tabMain, &QTabWidget::currentChanged, this, &FrmStructure::TabChanged);
  connect(cp, &CONPrimitive::StatusChanged, barStatus,
          [this](const QString& status) { barStatus->showMessage(status); });
  connect(cp, &CONPrimitive::RowsRebuilt, this, &FrmStructure::ChainTabOrder);
  connect(cmdSave, &QPushButton::clicked, this, &FrmStructure::SaveClicked);
  connect(cmdCancel, &QPushButton::clicked, this, &FrmStructure::reject);
  connect(cmdHelp, &QPushButton::clicked, this, &FrmStructure::HelpClicked);
}

// The tabs, then the shown page (the object type and the values, or the code), Save, Cancel,
// Help. The panel hands its focus on to its first value; chained as itself it stands just
// before that value, not where it was made (from where it would send Tab back to the values).
void FrmStructure::ChainTabOrder() {
  QWidget* proxy = cp->focusProxy();
  cp->setFocusProxy(nullptr);
  QWidgetList chain{tabMain->findChild<QTabBar*>(), cboObjectType, cp};
  chain << cp->RowControls() << txtCode << cmdSave << cmdCancel << cmdHelp;
  for (qsizetype k = 1; k < chain.size(); ++k)
    setTabOrder(chain[k - 1], chain[k]);
  cp->setFocusProxy(proxy);
}

void FrmStructure::FillObjectTypes() {
  if (const CDefinition* definition = parser_.Definition())
    for (const auto& structure : definition->Structures())
      cboObjectType->addItem(FromCp1252(structure->StructureName()));
  cboObjectType->model()->sort(0);
}

void FrmStructure::SetIsAdding(bool adding) {
  m_bIsAdding = adding;
  if (!adding || !parser_.Definition()) return;
  const auto& structures = parser_.Definition()->Structures();
  if (structures.begin() == structures.end()) return;
  CBlock fresh;
  fresh.SetParent(&parser_);
  fresh.SetStructure(*structures.begin());
  SetBlock(fresh);
}

// A block given shows its Structure page first.
void FrmStructure::SetBlock(CBlock& block) {
  m_oBlock.reset();
  tabMain->setCurrentIndex(kStructurePage);
  m_oBlock = CopyOf(block, parser_);
  m_sSavedText = std::string(m_oBlock->Text());
  cp->SetBlock(m_oBlock);
  ShowCode();
  RefreshHeader();
  if (const auto structure = m_oBlock->Structure())
    barStatus->showMessage(FromCp1252(structure->Description()));
}

void FrmStructure::RefreshHeader() {
  if (!m_oBlock) return;
  const QString name = FromCp1252(m_oBlock->ToString());
  const QString type = FromCp1252(StructureNameOf(*m_oBlock));
  setWindowTitle(name + QStringLiteral(" (") + type + QStringLiteral(")"));
  cboObjectType->setCurrentIndex(cboObjectType->findText(type));
  lblName->setText(name);
  lblType->setText(type);
  const std::string_view text = m_oBlock->Text();
  lblInfo->setText(QStringLiteral("Length: %1, Lines: %2").arg(text.size()).arg(LineCount(text)));
  const bool hasErrors = !IsBlankText(m_oBlock->ErrorString());
  lblErrors->setText(QStringLiteral("Errors found"));
  imgErrors->setVisible(hasErrors);
  lblErrors->setVisible(hasErrors);
  const auto structure = m_oBlock->Structure();
  ShowImage(structure ? structure->ImageID() : 0);
}

// A number outside 1 to 4 shows no picture.
void FrmStructure::ShowImage(int imageId) {
  if (imageId < 1 || imageId > int(kHeadImages.size())) {
    imgHead->clear();
    return;
  }
  imgHead->setPixmap(OwnPicture(kHeadImages[size_t(imageId - 1)], kHeadSize));
}

// The block reads its values again for the new structure's primitive; its text stays until
// the next value change rebuilds the first line.
void FrmStructure::ObjectTypeChosen(const QString& name) {
  if (!m_oBlock || !parser_.Definition()) return;
  const auto structure = parser_.Definition()->Structures().FindItem(ToCp1252(name));
  if (!structure) return;
  m_oBlock->SetStructure(structure);
  cp->Refresh();
  cp->FocusFirstControl();
  RefreshHeader();
}

// Runs only when the page really changes: the code page's text goes back into the block
// when it was edited there.
void FrmStructure::TabChanged(int page) {
  if (!m_oBlock) return;
  if (page == kStructurePage) {
    TakeCode();
    cp->Refresh();
    cp->FocusFirstControl();
    RefreshHeader();
    return;
  }
  ShowCode();
  txtCode->setFocus();
}

void FrmStructure::TakeCode() {
  const std::string code = WithCrLf(ToCp1252(txtCode->toPlainText()));
  if (code != m_oBlock->Text()) m_oBlock->SetText(code);
}

void FrmStructure::ShowCode() {
  txtCode->setPlainText(CodeBoxText(m_oBlock->Text()));
}

void FrmStructure::SaveClicked() {
  if (!m_oBlock) return;
  if (tabMain->currentIndex() == kCodePage) TakeCode();
  m_bCancelled = false;
  if (save_ && !save_(m_sSavedText, *m_oBlock)) {
    m_bCancelled = true;
    return;
  }
  accept();
}

// The structure's description and the game version it needs.
void FrmStructure::HelpClicked() {
  const auto structure = m_oBlock ? m_oBlock->Structure() : nullptr;
  if (!structure) return;
  std::string text = structure->Description();
  if (!IsBlankText(structure->DukeVersion()))
    text += "\r\n\r\nVersion " + TrimSpaces(structure->DukeVersion()) + " or higher";
  Dialogs::Current().Message(this, FromCp1252(text), Dialogs::Buttons::Ok,
                             Dialogs::Icon::Information, FromCp1252(structure->StructureName()));
}

void FrmStructure::ShowErrors() {
  if (!m_oBlock) return;
  FrmStructureErrors errors(this);
  errors.SetErrors(m_oBlock->ErrorString());
  errors.exec();
}

bool FrmStructure::eventFilter(QObject* watched, QEvent* event) {
  const bool pressed = [event] {
    if (event->type() == QEvent::MouseButtonRelease) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  }();
  if ((watched == imgErrors || watched == lblErrors) && pressed) {
    ShowErrors();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmStructure::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOutWindow();
}

// The tabs take what the header, the buttons and the status bar leave.
void FrmStructure::LayOutWindow() {
  const int w = width();
  const int statusHeight = barStatus->sizeHint().height();
  const int h = height() - statusHeight;
  barStatus->setGeometry(0, h, w, statusHeight);
  Shape1->resize(w + 1, Shape1->height());
  for (QLabel* label : {lblName, lblType})
    label->resize(std::max(0, w - label->x()), label->height());
  tabMain->resize(std::max(0, w - 10), std::max(0, h - 90));
  const int buttonTop = tabMain->y() + tabMain->height() + 5;
  cmdHelp->move(w - 88, buttonTop);
  cmdCancel->move(cmdHelp->x() - 88, buttonTop);
  cmdSave->move(cmdCancel->x() - 88, buttonTop);
}
