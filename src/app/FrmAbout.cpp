/*
 * Builds the About dialog from widgets placed at fixed pixel positions and runs its two
 * animations. The constructor creates everything, lays the grey picMask_ over it and wires the
 * buttons, the website label's copy menu and two timers. When the dialog is shown, tmrStart_ calls
 * GrowStep every millisecond to enlarge the window around the screen's middle until it reaches
 * FinalSize; GrowStep then fixes that size and hides the mask, and the hidden mask keeps later
 * shows from replaying the opening. Meanwhile tmrBurning_ calls Burn every 100 ms to bring the
 * next of six stacked flame pictures forward, behind the icon.
 */
#include "app/FrmAbout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/AppIdentity.h"
#include "app/FrmSystemInfo.h"
#include "ui/Icons.h"

namespace {
// The size the opening ends at: GrowStep snaps the window to it and fixes it there, and FinalSize
// reports it.
constexpr int kFinalWidth = 387;
constexpr int kFinalHeight = 412;
// The flame pictures load as flame0 to flame5, and Burn steps burningFrame_ through 0..5 before
// wrapping.
constexpr int kFlameFrames = 6;
constexpr int kBurningMilliseconds = 100;
// Each step of the opening adds this share of the final height; the width follows the height
// in the window's own proportion.
constexpr double kGrowthShare = 400.0 / 6180.0;
// Keeps the growing window in the final proportion: 412 × 5805/6180 ≈ 387, which is the final
// width.
constexpr double kWidthPerHeight = 5805.0 / 6180.0;
// Subtracted from each colour channel of the window background for the side panel, never below 0:
// a background of (240, 240, 240) gives (220, 220, 220).
constexpr int kPanelDarker = 20;
// The left column beside the side panel where the texts begin.
constexpr int kTextLeft = 62;
constexpr int kTextWidth = 312;

const char* const kWebsite = "https://example.org/quillmark";
const char* const kDescription = "A free game script editor for Duke Nukem 3D";
const char* const kLegalCopyright = "Copyright \u00a9 2026 the Quillmark developers.";
const char* const kLegalTrademarks = "Duke Nukem 3D is a trademark of its owners.";
const char* const kThanks =
    "The makers of Qt and QScintilla, the EDuke32 team for keeping the game alive, and "
    "everyone who writes CON scripts and shares them.";
const char* const kContact =
    "Report a problem or an idea with the text of the System Info window pasted in: it tells "
    "us which system, versions and files you use.";

// The area the opening centres on. Without a primary screen it falls back to a rectangle of the
// final size at the origin, so the window still gets a position.
QRect AvailableScreen() {
  const QScreen* screen = QApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, kFinalWidth, kFinalHeight);
}

// Sets all three styles on a copy of base, so passing false clears a bold or underline that base
// already had.
QFont FontOf(const QFont& base, double points, bool bold = false, bool underline = false) {
  QFont font = base;
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

// The label is owned by the dialog and sits in a fixed rectangle, wrapping its words inside it.
// Callers keep the returned pointer only when they need the label later.
QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(font);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
  return label;
}
}  // namespace

FrmAbout::FrmAbout(QString applicationFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      applicationFolder_(std::move(applicationFolder)) {
  // The order matters. BuildTexts raises the picMask_ that BuildWindow creates, and Connect needs
  // popup_, the timers, lblWebsite_ and the two buttons, which it finds by object name.
  BuildWindow();
  BuildTexts();
  Connect();
}

QSize FrmAbout::FinalSize() {
  return {kFinalWidth, kFinalHeight};
}

void FrmAbout::BuildWindow() {
  setObjectName("FrmAbout");
  setWindowTitle(QStringLiteral("About ") + kAppTitle);
  resize(FinalSize());

  // A shade darker than the window's own background.
  auto* shpPanel = new QWidget(this);
  shpPanel->setObjectName("shpPanel");
  QColor shade = palette().color(QPalette::Window);
  shade.setRgb(std::max(shade.red() - kPanelDarker, 0), std::max(shade.green() - kPanelDarker, 0),
               std::max(shade.blue() - kPanelDarker, 0));
  shpPanel->setStyleSheet(QStringLiteral("background-color: %1;").arg(shade.name()));
  shpPanel->setGeometry(0, 0, 50, 409);

  // All frames share the 49 × 49 square at the window's corner, each one created over the one
  // before, so only the stacking order decides which one shows.
  for (int frame = 0; frame < kFlameFrames; ++frame) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgBurning%1").arg(frame));
    picture->setPixmap(
        OwnPicture(QStringLiteral("flame%1").arg(frame).toLatin1().constData(), {49, 49}));
    picture->setGeometry(0, 0, 49, 49);
    imgBurning_.push_back(picture);
  }
  // Created after the frames, so it starts above them; Burn raises it again after each frame.
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setPixmap(ApplicationIcon().pixmap(32, 32));
  image1_->setGeometry(6, 8, 32, 32);

  for (const auto& [name, y] : {std::pair{"Image2", 62}, std::pair{"Image3", 356}}) {
    auto* rule = new QLabel(this);
    rule->setObjectName(QLatin1String(name));
    rule->setPixmap(OwnPicture("rule", {kTextWidth, 8}));
    rule->setGeometry(kTextLeft, y, kTextWidth, 8);
  }

  auto* cmdSystemInfo = new QPushButton(QStringLiteral("System Info"), this);
  cmdSystemInfo->setObjectName("cmdSystemInfo");
  // Turned off so that Enter goes to Funky!, the dialog's default button.
  cmdSystemInfo->setAutoDefault(false);
  cmdSystemInfo->setGeometry(kTextLeft, 372, 110, 28);
  auto* cmdFunky = new QPushButton(QStringLiteral("Funky!"), this);
  cmdFunky->setObjectName("cmdFunky");
  cmdFunky->setDefault(true);
  // Right-aligned with the text column: 62 + 312 - 100 = 274, so the button ends at 374.
  cmdFunky->setGeometry(kTextLeft + kTextWidth - 100, 372, 100, 28);

  popup_ = new QMenu(this);
  popup_->setObjectName("popup");
  // The menu's only action. Connect reaches it as actions().first(), so it has to stay first.
  popup_->addAction(QStringLiteral("&Copy"))->setObjectName("popupCopy");

  // The mask hides everything until the window has grown to its size.
  picMask_ = new QWidget(this);
  picMask_->setObjectName("picMask");
  picMask_->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
  // Covers the whole final area and stays visible until GrowStep hides it; showEvent reads its
  // hidden state to tell that the opening has run.
  picMask_->setGeometry(0, 0, kFinalWidth, kFinalHeight);

  tmrStart_ = new QTimer(this);
  tmrStart_->setObjectName("tmrStart");
  // Grows the window one step per tick. From a height of 0 it takes 16 growing ticks and a 17th to
  // finish.
  tmrStart_->setInterval(1);
  tmrBurning_ = new QTimer(this);
  tmrBurning_->setObjectName("tmrBurning");
  tmrBurning_->setInterval(kBurningMilliseconds);
}

void FrmAbout::BuildTexts() {
  const QFont base = font();
  TextLabel(this, "lblProduct", QLatin1String(kAppTitle), FontOf(base, 12, true),
            {kTextLeft, 8, kTextWidth, 24});
  TextLabel(this, "lblVersion", QString::fromStdString("Version " + VersionText() + BetaSuffix()),
            FontOf(base, 11.25), {kTextLeft, 34, kTextWidth, 22});
  TextLabel(this, "Label2", QString::fromUtf8(kDescription), FontOf(base, 11.25),
            {kTextLeft, 76, kTextWidth, 44});
  TextLabel(this, "lblLegalCopyright", QString::fromUtf8(kLegalCopyright), FontOf(base, 8.25),
            {kTextLeft, 122, kTextWidth, 16});
  TextLabel(this, "lblLegalTrademarks", QString::fromUtf8(kLegalTrademarks), FontOf(base, 8.25),
            {kTextLeft, 138, kTextWidth, 16});
  TextLabel(this, "Label3", QStringLiteral("Online:"), FontOf(base, 9), {kTextLeft, 166, 60, 20});
  lblWebsite_ =
      TextLabel(this, "lblWebsite", QLatin1String(kWebsite), FontOf(base, 12, false, true),
                {kTextLeft + 60, 162, kTextWidth - 60, 24});
  lblWebsite_->setContextMenuPolicy(Qt::CustomContextMenu);
  lblWebsite_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  TextLabel(this, "Label6", QStringLiteral("Thanks to:"), FontOf(base, 9, true, true),
            {kTextLeft, 194, kTextWidth, 18});
  TextLabel(this, "lblThanksTo", QString::fromUtf8(kThanks), FontOf(base, 9),
            {kTextLeft, 212, kTextWidth, 62});
  TextLabel(this, "Label1", QStringLiteral("Contact Me:"), FontOf(base, 9, true, true),
            {kTextLeft, 278, kTextWidth, 18});
  TextLabel(this, "lblContact", QString::fromUtf8(kContact), FontOf(base, 9),
            {kTextLeft, 296, kTextWidth, 56});
  // The labels were created after the mask and would sit above it; raising the mask keeps them
  // covered during the opening.
  picMask_->raise();
}

void FrmAbout::Connect() {
  // Finds the buttons by the object names BuildWindow gave them. A renamed button would make
  // findChild return null and leave the click unconnected.
  connect(findChild<QPushButton*>("cmdFunky"), &QPushButton::clicked, this, &QDialog::accept);
  connect(findChild<QPushButton*>("cmdSystemInfo"), &QPushButton::clicked, this,
          &FrmAbout::ShowSystemInfo);
  connect(lblWebsite_, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(lblWebsite_->mapToGlobal(at)); });
  connect(popup_->actions().first(), &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(lblWebsite_->text()); });
  connect(tmrStart_, &QTimer::timeout, this, &FrmAbout::GrowStep);
  connect(tmrBurning_, &QTimer::timeout, this, &FrmAbout::Burn);
}

// The window starts with no height, half its final height below its place in the middle of
// the screen, and grows upwards and outwards from there.
void FrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Skips the show while the opening is still running or once it has finished (mask hidden), so
  // the animation plays only once.
  if (tmrStart_->isActive() || picMask_->isHidden()) return;
  top_ = AvailableScreen().center().y();
  grownHeight_ = 0;
  // Clears any minimum size, so GrowStep can set the small sizes of the first steps.
  setMinimumSize(0, 0);
  tmrStart_->start();
  tmrBurning_->start();
}

void FrmAbout::GrowStep() {
  // The end test runs before growing, so the last step overshoots. After 16 steps the height is
  // about 426.7 (426 × 400 pixels), and the 17th tick snaps the window to 387 × 412.
  if (grownHeight_ >= kFinalHeight) {
    tmrStart_->stop();
    resize(FinalSize());
    setFixedSize(FinalSize());
    picMask_->hide();
    return;
  }
  // 412 × 400/6180 ≈ 26.67 pixels per tick. The top moves up by a fifth of that (≈ 5.33), so after
  // 16 steps it sits about 85 pixels above the screen's middle.
  const double step = kFinalHeight * kGrowthShare;
  grownHeight_ += step;
  top_ -= step / 5;
  const int height = static_cast<int>(grownHeight_);
  const int width = static_cast<int>(height * kWidthPerHeight);
  // Centred on the screen's middle: the first step, 26 high and 24 wide, starts 12 pixels left of
  // it.
  setGeometry(AvailableScreen().center().x() - width / 2, static_cast<int>(top_),
              std::max(width, 1), std::max(height, 1));
}

// The frames take turns in front; the icon always stays in front of them.
void FrmAbout::Burn() {
  // Raising this frame puts it above the other frames. Raising the icon and then the mask puts
  // them back above it, so during the opening the mask still hides everything.
  imgBurning_[burningFrame_]->raise();
  image1_->raise();
  picMask_->raise();
  burningFrame_ = (burningFrame_ + 1) % kFlameFrames;
}

void FrmAbout::ShowSystemInfo() {
  // Modal: exec returns only when the System Information window closes, and that window goes away
  // when this method returns.
  FrmSystemInfo information(applicationFolder_, this);
  information.exec();
}
