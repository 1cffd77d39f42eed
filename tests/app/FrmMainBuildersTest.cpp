// The value builders as a modder meets them: a real script, Insert Primitive, the "..." of a
// parameter, the builder, the code in the document, Undo.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/MainCommands.h"
#include "app/PrimitiveWindowFixture.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmBuilder.h"
#include "insertion/FrmPrimitive.h"
#include "ui/ModalWindows.h"

namespace {

// The fixture loads the shipped language and the bundled GAME.CON, so the builders offer that
// script's own actors.
class BuildersTest : public PrimitiveWindowFixture {
 protected:
  void SetUp() override {
    PrimitiveWindowFixture::SetUp();
    UseShippedLanguage();
    ASSERT_TRUE(ShowActive());
    ASSERT_TRUE(
        window->LoadCON(QStringLiteral(QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON")));
  }
};

TEST_F(BuildersTest, TheBuildersFillAParameterOfAnInsertedPrimitive) {
  // Each case names the primitive, the actions that fill its builder, and the parameter value the
  // builder must produce.
  struct Case {
    const char* primitive;
    std::function<void(FrmBuilder&)> build;
    const char* value;
  };
  const Case cases[] = {
      {"cstat",
       [](FrmBuilder& w) {
         auto* flags = w.findChild<QListWidget*>("lst02ActorFlags");
         // Space toggles the row that has the focus. The two toggled rows together must give
         // 32769.
         for (const int row : {0, 9}) {  // Blockable and Invisible
           flags->setCurrentRow(row);
           QTest::keyClick(flags, Qt::Key_Space);
         }
         w.findChild<QPushButton*>("cmdOK")->click();
       },
       "32769"},
      {"spawn",
       [](FrmBuilder& w) {
         auto* actors = w.findChild<QComboBox*>("cbo01Actors");
         // The script's actors, in the script's order.
         EXPECT_EQ(actors->itemText(0), "SPACESHUTTLE");
         EXPECT_EQ(actors->itemText(1), "SATELLITE");
         actors->setCurrentIndex(1);
         // Return accepts the chosen actor without a click on OK.
         QTest::keyClick(actors, Qt::Key_Return);
       },
       "SATELLITE"},
      {"ifcount",
       [](FrmBuilder& w) {
         // One step up on minutes and on seconds must give 1830.
         QTest::keyClick(w.findChild<QSpinBox*>("upd03Min"), Qt::Key_Up);
         QTest::keyClick(w.findChild<QSpinBox*>("upd03Sec"), Qt::Key_Up);
         w.findChild<QPushButton*>("cmdOK")->click();
       },
       "1830"},
  };
  CONEditor& editor = CurrentEditor();
  const std::string script(editor.Text());
  // The place is just after the CR LF that ends the first non-empty line before a blank line, so
  // the code goes onto an empty line.
  const size_t place = script.find("\r\n\r\n") + 2;  // an empty line
  for (const Case& c : cases) {
    // The previous case's windows are deleted first, so the lookups below cannot find their
    // widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last window
    editor.SetSelStart(long(place));
    window->Commands().Item("mnuInsertPrimitive")->trigger();
    Choose(c.primitive);
    // The handler is queued before the click because the builder runs modally and the click does
    // not return until the builder closes.
    OnNextModal<FrmBuilder>(c.build);
    QTest::mouseClick(Form().Panel().findChild<QPushButton*>("cmdParam"), Qt::LeftButton);
    EXPECT_EQ(Form().Panel().findChild<QLineEdit*>("txtParam")->text(), c.value) << c.primitive;
    // The second tab shows the whole line of code that will be inserted.
    Child<QTabWidget>("tabMain")->setCurrentIndex(1);
    const std::string code = std::string(c.primitive) + " " + c.value;
    EXPECT_EQ(Child<QLineEdit>("txtCode")->text().toStdString(), code) << c.primitive;
    Child<QPushButton>("cmdInsert")->click();
    EXPECT_EQ(std::string(editor.Text()), std::string(script).insert(place, code)) << c.primitive;
    // Undo restores the original text, so every case starts from the same script and the same
    // place.
    window->Commands().Item("mnuEditUndo")->trigger();
    EXPECT_EQ(std::string(editor.Text()), script) << c.primitive;
  }
}

}  // namespace
