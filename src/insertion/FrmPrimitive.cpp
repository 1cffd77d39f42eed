/*
 * Builds and runs the non-modal Insert Primitive window. Load reads a definition file into the
 * window's own CDefinition, and FillTree puts its stand-alone primitives under category nodes.
 * Choosing a node either shows a category's name or, through ShowPrimitive and LoadPrimitive,
 * makes a fresh CBlock that the parameter panel and the code box both edit. The two stay in step
 * through the block: the code tab rewrites its box from the block's text, and edits in the box set
 * the block's text and refresh the panel. Insert hands the block's text to the insert handler;
 * Cancel only hides the window.
 */
#include "insertion/FrmPrimitive.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "analysis/CBlock.h"
#include "core/ModMain.h"
#include "core/ModString.h"
#include "insertion/CONPrimitive.h"
#include "ui/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/Icons.h"
#include "ui/WindowHelpers.h"

namespace {

// Node images: a category (closed, open) and a primitive.
enum NodeImage { kCategoryImage = 1, kOpenCategoryImage = 2, kPrimitiveImage = 3 };
// The tree item role that holds a node's key: "[" + category + "]" for a category, or "p" followed
// by the primitive's index for a primitive.
constexpr int kPrimitiveKeyRole = Qt::UserRole;
// The role that holds the node's NodeImage value; the handlers test it to tell primitives from
// categories without reading the key.
constexpr int kImageRole = Qt::UserRole + 1;
const QSize kCategoryPictureSize(48, 48);
const QSize kIconSize(16, 16);

// The number after the key's first character; -1 when there is none.
int NumberAfterPrefix(const QString& key) {
  bool ok = false;
  // For "p12", mid(1) gives "12" and the result is 12. For "p", the remaining text is empty, toInt
  // fails and the result is -1.
  const int number = key.mid(1).toInt(&ok);
  return ok ? number : -1;
}

// A label that shows its whole text as help when the text does not fit.
void ShowText(QLabel* label, const QString& text) {
  label->setText(text);
  // The tooltip keeps the whole text reachable when the label is narrower than it.
  label->setToolTip(text);
}

}  // namespace

FrmPrimitive::FrmPrimitive(QWidget* parent) : QDialog(parent) {
  // Connect dereferences the widgets, so BuildWindow must run first.
  BuildWindow();
  Connect();
}

FrmPrimitive::~FrmPrimitive() = default;

void FrmPrimitive::BuildWindow() {
  setObjectName(QStringLiteral("FrmPrimitive"));
  setWindowTitle(QStringLiteral("Insert Primitive"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  setMinimumSize(457, 286);
  resize(520, 330);

  auto* label1 = Place(new QLabel(QStringLiteral("Primitives:"), this), "Label1", 7, 7, 161, 16);
  tvwPrimitives = Place(new QTreeWidget(this), "tvwPrimitives", 5, 27, 161, 206);
  SetLabelFor(label1, tvwPrimitives);
  tvwPrimitives->setHeaderHidden(true);
  tvwPrimitives->setIconSize(kIconSize);

  // imgPrim and imgCat share one rectangle; ShowDetails keeps exactly one of them visible.
  imgPrim = Place(new QLabel(this), "imgPrim", 170, 25, 48, 48);
  imgPrim->setPixmap(OwnPicture("primitive", kCategoryPictureSize));
  imgCat = Place(new QLabel(this), "imgCat", 170, 25, 48, 48);
  imgCat->setPixmap(OwnPicture("tree-folder", kCategoryPictureSize));
  imgCat->hide();
  lblPrimitive = Place(new QLabel(this), "lblPrimitive", 224, 28, 229, 15);
  QFont bold = lblPrimitive->font();
  bold.setBold(true);
  lblPrimitive->setFont(bold);
  lblDescription = Place(new QLabel(this), "lblDescription", 224, 42, 229, 15);
  lblDescription->setWordWrap(true);
  lblNotes = Place(new QLabel(this), "lblNotes", 224, 56, 229, 15);
  Line1 = Place(new QFrame(this), "Line1", 175, 72, 273, 2);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);

  tabMain = Place(new QTabWidget(this), "tabMain", 175, 77, 267, 155);
  auto* panelPage = new QWidget;
  panelPage->setObjectName(QStringLiteral("picTabs0"));
  cp = new CONPrimitive;
  QScrollArea* scroller = ScrolledPanel(cp, panelPage);
  auto* panelLayout = new QVBoxLayout(panelPage);
  panelLayout->setContentsMargins(3, 3, 3, 3);
  panelLayout->addWidget(scroller);

  auto* codePage = new QWidget;
  codePage->setObjectName(QStringLiteral("picTabs1"));
  lblCode = new QLabel(QStringLiteral("Code Preview:"), codePage);
  lblCode->setObjectName(QStringLiteral("lblCode"));
  txtCode = new QLineEdit(codePage);
  txtCode->setObjectName(QStringLiteral("txtCode"));
  txtCode->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lblCode->setBuddy(txtCode);
  auto* codeLayout = new QVBoxLayout(codePage);
  codeLayout->setContentsMargins(3, 3, 3, 3);
  codeLayout->addWidget(lblCode);
  codeLayout->addWidget(txtCode);
  codeLayout->addStretch();
  // Tab index 0 is the parameter panel and index 1 is the code; TabChanged relies on this order.
  tabMain->addTab(panelPage, QStringLiteral("Primitive"));
  tabMain->addTab(codePage, QStringLiteral("Code"));

  cmdInsert = Place(new QPushButton(QStringLiteral("Insert"), this), "cmdInsert", 252, 238, 92, 25);
  cmdInsert->setDefault(true);
  // Insert stays disabled until ShowDetails(true) runs for a shown primitive.
  cmdInsert->setEnabled(false);
  cmdCancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 350, 238, 92, 25);
  // The status bar is in no layout; LayOutWindow gives it its geometry on each resize.
  barStatus = new QStatusBar(this);
  barStatus->setObjectName(QStringLiteral("barStatus"));
  barStatus->setSizeGripEnabled(true);
}

void FrmPrimitive::Connect() {
  connect(tvwPrimitives, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* node) { NodeChosen(node); });
  // A click on a primitive takes the user on to its values; the keys stay in the tree.
  connect(tvwPrimitives, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    // Selection is already handled through currentItemChanged; this only moves the focus into the
    // panel.
    if (node->data(0, kImageRole).toInt() == kPrimitiveImage) cp->FocusFirstControl();
  });
  connect(tvwPrimitives, &QTreeWidget::itemExpanded, this,
          [](QTreeWidgetItem* node) { node->setIcon(0, OwnIcon("tree-folder-open")); });
  connect(tvwPrimitives, &QTreeWidget::itemCollapsed, this,
          [](QTreeWidgetItem* node) { node->setIcon(0, OwnIcon("tree-folder")); });
  connect(tabMain, &QTabWidget::currentChanged, this, &FrmPrimitive::TabChanged);
  connect(txtCode, &QLineEdit::textChanged, this, &FrmPrimitive::CodeChanged);
  connect(cp, &CONPrimitive::StatusChanged, barStatus,
          [this](const QString& status) { barStatus->showMessage(status); });
  // The panel's row controls are replaced when a block is loaded, so the tab chain is rebuilt each
  // time.
  connect(cp, &CONPrimitive::RowsRebuilt, this, &FrmPrimitive::ChainTabOrder);
  connect(cmdInsert, &QPushButton::clicked, this, &FrmPrimitive::InsertClicked);
  connect(cmdCancel, &QPushButton::clicked, this, &FrmPrimitive::reject);
}

// The tree, the values, the tabs (the code), Insert, Cancel.
void FrmPrimitive::ChainTabOrder() {
  QWidgetList chain{tvwPrimitives};
  // The tab bar is looked up as a child of the tab widget; setTabOrder then links each pair of
  // neighbours in the list.
  chain << cp->RowControls() << tabMain->findChild<QTabBar*>() << txtCode << cmdInsert << cmdCancel;
  for (qsizetype k = 1; k < chain.size(); ++k)
    setTabOrder(chain[k - 1], chain[k]);
}

void FrmPrimitive::Load(const std::string& definitionPath) {
  ApplyCompatibleLook(this);
  // The flag is reset on every Load, so an earlier Insert does not count for this one.
  m_bCancelled = true;
  if (IsBlankText(definitionPath) || !FileExists(definitionPath)) {
    WarnNoDefinition();
    return;
  }
  try {
    definition_.LoadBinary(definitionPath);
  } catch (const std::exception& failure) {
    // When the file cannot be read, the tree is disabled and the exception's text is shown instead
    // of filling it.
    tvwPrimitives->setEnabled(false);
    Dialogs::Current().Message(this, QString::fromLocal8Bit(failure.what()), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Critical, QString());
    return;
  }
  FillTree();
  // Making the first top-level node current fires currentItemChanged, which shows it through
  // NodeChosen.
  if (!tvwPrimitives->currentItem() && tvwPrimitives->topLevelItemCount() > 0)
    tvwPrimitives->setCurrentItem(tvwPrimitives->topLevelItem(0));
  LayOutWindow();
}

void FrmPrimitive::WarnNoDefinition() {
  tvwPrimitives->setEnabled(false);
  const Dialogs::Answer answer = Dialogs::Current().Message(
      this,
      QStringLiteral("Quillmark was unable to locate a Primitive Definition file. The file may "
                     "have been moved or deleted or the specified path for this file may be "
                     "invalid.\r\n\r\nDo you wish to open the Options window to check the "
                     "setting?"),
      Dialogs::Buttons::YesNo, Dialogs::Icon::Warning, QString());
  // The window goes on only on Yes with an options handler set; that handler returns the text of
  // the settings it changed.
  if (answer != Dialogs::Answer::Yes || !options_) return;
  // This window does not reload itself, so a changed definition path only takes effect when the
  // window is next opened.
  if (options_().contains(QLatin1String("[Path_PrimitivesDef]")))
    Dialogs::Current().Message(this,
                               QStringLiteral("The new Primitives Definition Path setting will "
                                              "take effect next time you open the Primitives "
                                              "window."),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Information, QString());
}

// Categories in the order of their first primitive; primitives in definition order.
void FrmPrimitive::FillTree() {
  tvwPrimitives->clear();
  // The first primitive of a category creates its node and later ones reuse it. For primitives A
  // (X), B (Y), C (X) the tree is X with A and C, then Y with B; the map's own order plays no
  // part.
  std::map<std::string, QTreeWidgetItem*> categories;
  for (const auto& primitive : definition_.Primitives()) {
    if (!primitive->IsStandAlone()) continue;
    // The reference into the map lets the assignment below store the new node for later
    // primitives.
    QTreeWidgetItem*& category = categories[primitive->Category()];
    if (!category) {
      category = new QTreeWidgetItem(tvwPrimitives, {FromCp1252(primitive->Category())});
      category->setData(0, kPrimitiveKeyRole, FromCp1252("[" + primitive->Category() + "]"));
      category->setData(0, kImageRole, kCategoryImage);
      category->setIcon(0, OwnIcon("tree-folder"));
    }
    auto* node = new QTreeWidgetItem(category, {FromCp1252(primitive->PrimitiveName())});
    // For a primitive of index 7 the key is "p7", which NumberAfterPrefix turns back into 7.
    node->setData(0, kPrimitiveKeyRole, QStringLiteral("p%1").arg(primitive->Index()));
    node->setData(0, kImageRole, kPrimitiveImage);
    node->setIcon(0, OwnIcon("primitive"));
  }
}

void FrmPrimitive::NodeChosen(QTreeWidgetItem* node) {
  // The current item is null while the tree is cleared.
  if (!node) return;
  if (node->data(0, kImageRole).toInt() == kPrimitiveImage)
    ShowPrimitive(NumberAfterPrefix(node->data(0, kPrimitiveKeyRole).toString()));
  else
    ShowCategory(node->text(0));
}

void FrmPrimitive::ShowCategory(const QString& name) {
  ShowDetails(false);
  lblPrimitive->setText(name);
  // Empty description and notes give a description height of zero in LayOutWindow, so the line and
  // tabs move up.
  ShowText(lblDescription, QString());
  ShowText(lblNotes, QString());
  LayOutWindow();
}

void FrmPrimitive::ShowPrimitive(int index) {
  const std::shared_ptr<CPrimitive> primitive = definition_.Primitives().Peek(index);
  if (!primitive) return;
  ShowDetails(true);
  lblPrimitive->setText(FromCp1252(primitive->PrimitiveName()));
  ShowText(lblDescription, FromCp1252(primitive->Description()));
  // Spaces around the version are trimmed before the version is put into the sentence.
  ShowText(lblNotes, FromCp1252("Version " + TrimSpaces(primitive->DukeVersion()) + " or higher"));
  LayOutWindow();
  LoadPrimitive(primitive);
  selectedIndex_ = index;
}

// The tabs, Insert and the primitive's picture go with a primitive; a category shows its own.
void FrmPrimitive::ShowDetails(bool primitiveShown) {
  tabMain->setVisible(primitiveShown);
  cmdInsert->setEnabled(primitiveShown);
  imgPrim->setVisible(primitiveShown);
  imgCat->setVisible(!primitiveShown);
}

bool FrmPrimitive::SetSelectedPrimitive(const CPrimitive& primitive) {
  show();
  // The primitive is matched by name, so its index comes from this window's definition, not from
  // the one the caller's primitive belongs to.
  const std::shared_ptr<CPrimitive> own =
      definition_.Primitives().FindItem(primitive.PrimitiveName());
  if (!own) return false;
  ShowPrimitive(own->Index());
  cp->FocusFirstControl();
  return true;
}

void FrmPrimitive::LoadPrimitive(const std::shared_ptr<CPrimitive>& primitive) {
  // A new block for each primitive, so values entered for an earlier primitive are not carried
  // over.
  block_ = std::make_shared<CBlock>();
  block_->SetPrimitive(primitive);
  cp->SetBlock(block_);
  SetCodeText(std::string(block_->Text()));
}

void FrmPrimitive::SetCodeText(const std::string& code) {
  // Setting the box's text fires textChanged, so CodeChanged hands the same text back to the block
  // and refreshes the panel.
  txtCode->setText(FromCp1252(code));
}

void FrmPrimitive::TabChanged(int page) {
  if (!block_) return;
  if (page == 0)
    cp->FocusFirstControl();
  else
    SetCodeText(std::string(block_->Text()));
}

// The block reads its values from the code's first line; the panel shows them.
void FrmPrimitive::CodeChanged(const QString& text) {
  if (!block_) return;
  // The box holds Unicode; the block keeps Windows-1252 text.
  block_->SetText(ToCp1252(text));
  cp->Refresh();
}

void FrmPrimitive::InsertClicked() {
  if (!block_) return;
  // The flag is cleared before the handler runs, and restored if the handler refuses, in which
  // case the window stays open.
  m_bCancelled = false;
  m_sCode = std::string(block_->Text());
  if (insert_ && !insert_(m_sCode)) {
    m_bCancelled = true;
    return;
  }
  hide();
  // On success the window deletes itself once control returns to the event loop, so Code must be
  // read before then.
  deleteLater();
}

// Cancel, Escape and the close box keep the window with what was entered.
void FrmPrimitive::reject() {
  // QDialog::reject is not called, so the dialog is not finished; the window is only hidden and
  // keeps the tree, block and values for the next show.
  m_bCancelled = true;
  hide();
}

void FrmPrimitive::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOutWindow();
}

// The description takes the lines its text needs; the tabs start below it.
void FrmPrimitive::LayOutWindow() {
  const int w = width();
  const int statusHeight = barStatus->sizeHint().height();
  const int h = height() - statusHeight;
  barStatus->setGeometry(0, h, w, statusHeight);
  // The tree keeps its width and fills the height, leaving 90 pixels for the rows above and below
  // it.
  tvwPrimitives->resize(tvwPrimitives->width(), std::max(0, height() - 90));
  // The text column starts at x 224 with a 5-pixel right margin; a 520-pixel window gives 291.
  const int textWidth = std::max(0, w - 224 - 5);
  lblPrimitive->resize(textWidth, lblPrimitive->sizeHint().height());
  const int descriptionHeight =
      lblDescription->text().isEmpty() ? 0 : lblDescription->heightForWidth(textWidth);
  // The description starts one pixel below the name's bottom edge, and the notes start where the
  // description ends.
  lblDescription->setGeometry(224, lblPrimitive->geometry().bottom() + 1, textWidth,
                              descriptionHeight);
  lblNotes->setGeometry(224, lblDescription->geometry().top() + descriptionHeight, textWidth,
                        lblNotes->sizeHint().height());
  // The separator stays at y 72 or lower, 4 pixels below the notes.
  const int lineTop = std::max(72, lblNotes->geometry().bottom() + 4);
  Line1->setGeometry(175, lineTop, std::max(0, w - 5 - 175), 2);
  const int tabTop = lineTop + 5;
  tabMain->setGeometry(175, tabTop, std::max(0, w - 175 - 7), std::max(0, height() - tabTop - 61));
  // In a 520 by 330 window, Cancel lands at (423, 277) and Insert 100 pixels to its left, at (323,
  // 277).
  cmdCancel->move(w - 97, height() - 53);
  cmdInsert->move(cmdCancel->x() - 100, height() - 53);
}
