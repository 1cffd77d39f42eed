// The main window's editing commands: indentation, commenting and case of the current
// document's lines, the Find and Replace window, and the text insertions (date and time,
// comment header, a file's text, the bulk indenter).
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLocale>

#include "app/AppIdentity.h"
#include "app/FrmFindReplace.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "core/LineBreaks.h"
#include "core/Utf8.h"
#include "definition/FailureReport.h"
#include "editor/CONEditor.h"
#include "ui/Dialogs.h"
#include "ui/TextEncoding.h"

namespace {

// A file whose first bytes hold a NUL is not text.
constexpr qint64 kTextProbeLength = 8192;
// Inserting more than this asks first.
constexpr qint64 kLargeInsertion = 4 * 1024 * 1024;
// Text of the program's own in the document's encoding; spaces that the encoding may lack (the
// narrow no-break space of some time formats) as plain blanks.
std::string InDocumentEncoding(const CONEditor& editor, QString text) {
  // Each character above ASCII that Qt counts as a space becomes a plain blank, and every other
  // character passes unchanged, so the encoder below never meets a space the document's encoding
  // may lack.
  for (QChar& c : text)
    if (c.unicode() > 0x7F && c.isSpace()) c = QLatin1Char(' ');
  // The editor's IsUtf8 flag decides which encoding EncodedText produces, so the same text comes
  // out differently in a UTF-8 document and in one that is not.
  return EncodedText(text, editor.IsUtf8());
}

// Date and time both come from one currentDateTime call, so they describe the same moment. They
// use the system locale's short formats and are joined by a single space.
QString DateTimeText() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return locale.toString(now.date(), QLocale::ShortFormat) + " " +
         locale.toString(now.time(), QLocale::ShortFormat);
}

}  // namespace

void FrmMain::ConnectEditingCommands() {
  // Each menu name is paired with a CONEditor member that takes no arguments, so one loop connects
  // all four; another line command needs only another pair here.
  const std::pair<const char*, void (CONEditor::*)()> lineCommands[] = {
      {"mnuEditAdvancedComment", &CONEditor::SelComment},
      {"mnuEditAdvancedUncomment", &CONEditor::SelUncomment},
      {"mnuEditAdvancedIndent", &CONEditor::SelIndent},
      {"mnuEditAdvancedOutdent", &CONEditor::SelOutdent}};
  // The member pointer is captured by value, and OnCurrentEditor is called only when the item
  // fires, so the command acts on whichever document is current at that moment, not at connect
  // time.
  for (const auto& [name, member] : lineCommands)
    ConnectItem(name,
                [this, member] { OnCurrentEditor([member](CONEditor& e) { (e.*member)(); }); });
  ConnectItem("mnuEditAdvancedToUpper",
              [this] { OnCurrentEditor([](CONEditor& e) { e.SetSelCase(0); }); });
  ConnectItem("mnuEditAdvancedToLower",
              [this] { OnCurrentEditor([](CONEditor& e) { e.SetSelCase(1); }); });

  // All three pages open through ShowFindWindow; only the Find and Replace pages take the
  // selection as their find text.
  ConnectItem("mnuEditFind", [this] { ShowFindWindow(FrmFindReplace::kFind); });
  ConnectItem("mnuEditReplace", [this] { ShowFindWindow(FrmFindReplace::kReplace); });
  ConnectItem("mnuEditGoto", [this] { ShowFindWindow(FrmFindReplace::kGoto); });
  ConnectItem("mnuEditFindNext", &FrmMain::FindNextCommand);

  ConnectItem("mnuInsertDateTime", &FrmMain::InsertDateTime);
  ConnectItem("mnuInsertCommentHeader", &FrmMain::InsertCommentHeader);
  ConnectItem("mnuInsertFromFile", &FrmMain::InsertFromFile);
  ConnectItem("mnuToolsBulkIndenter", &FrmMain::BulkIndentDocument);
}

// Returns false for any key other than these five, so the caller learns that the key was not
// handled here; for the five it returns true.
bool FrmMain::EditingButtonClick(const QString& key) {
  if (key == "Find") {
    ShowFindWindow(FrmFindReplace::kFind);
  } else if (key == "Indent") {
    OnCurrentEditor([](CONEditor& e) { e.SelIndent(); });
  } else if (key == "Outdent") {
    OnCurrentEditor([](CONEditor& e) { e.SelOutdent(); });
  } else if (key == "Comment") {
    OnCurrentEditor([](CONEditor& e) { e.SelComment(); });
  } else if (key == "Uncomment") {
    OnCurrentEditor([](CONEditor& e) { e.SelUncomment(); });
  } else {
    return false;
  }
  return true;
}

// --- Find and Replace

FrmFindReplace& FrmMain::FindWindow() {
  // The window is created once, on first use, and kept. Its callback looks up currentCON_ each
  // time it runs, so it follows the current tab without being rebuilt.
  if (!findWindow_) findWindow_ = new FrmFindReplace(this, [this] { return Editor(currentCON_); });
  return *findWindow_;
}

void FrmMain::ShowFindWindow(int page) {
  CONEditor* editor = Editor(currentCON_);
  FrmFindReplace& window = FindWindow();
  // A non-empty selection replaces the find text, decoded with the editor's encoding flag. The
  // Goto page, an empty selection or no document at all leave the previous find text in place.
  if (editor && page != FrmFindReplace::kGoto && editor->SelLength() > 0)
    window.SetFindText(DecodedText(editor->SelText(), editor->IsUtf8()));
  // SetEditor can receive nullptr when no document is open; the window is still shown.
  window.SetEditor(editor);
  window.show();
  window.raise();
  window.activateWindow();
  // The page is chosen last, after the window is shown, raised and activated.
  window.ChangeTab(page);
}

void FrmMain::FollowCurrentDocumentInFindWindow() {
  // Only a window that already exists is updated; none is created here.
  if (findWindow_) findWindow_->SetEditor(Editor(currentCON_));
}

// With nothing searched for yet, the Find page opens instead.
void FrmMain::FindNextCommand() {
  CONEditor* editor = Editor(currentCON_);
  if (!editor) return;
  if (editor->FindWhat().empty()) {
    ShowFindWindow(FrmFindReplace::kFind);
    return;
  }
  // A true result from FindNext brings up the finished-searching message; a false one shows
  // nothing here.
  if (editor->FindNext())
    Dialogs::Current().Message(
        this, QLatin1String(kAppTitle) + " has finished searching the document.",
        Dialogs::Buttons::Ok, Dialogs::Icon::Information, QLatin1String(kAppTitle));
}

// --- Insertions

void FrmMain::InsertDateTime() {
  OnCurrentEditor([](CONEditor& e) { e.InsertText(InDocumentEncoding(e, DateTimeText()), false); });
}

void FrmMain::InsertCommentHeader() {
  OnCurrentEditor([](CONEditor& e) {
    // The header uses CR LF breaks and tab indents; only the Date field is filled in, and the
    // other fields are left blank.
    const QString header =
        "/*\r\n\tName: \r\n\tAuthor: \r\n\tDescription: \r\n\tDate: " + DateTimeText() +
        "\r\n\tCopyright: \r\n*/";
    e.InsertText(InDocumentEncoding(e, header), false);
  });
}

// Nothing is inserted when the file cannot be read, is not text, or is large and the user
// declines.
void FrmMain::InsertFromFile() {
  CONEditor* editor = Editor(currentCON_);
  if (!editor) return;
  Dialogs::FileRequest request;
  request.title = QStringLiteral("Insert From");
  request.filter = QStringLiteral(
      "Duke Nukem 3D CON Scripts (*.con)|*.con|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  request.fileMustExist = true;
  const std::optional<QString> path = Dialogs::Current().OpenFile(this, request);
  if (!path) return;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    Dialogs::ShowFailure(this, kFailureFileAccess, *path + ": " + file.errorString());
    return;
  }
  // peek reads up to 8192 bytes without moving the read position, so readAll below still starts at
  // the first byte; a shorter file is probed whole.
  if (file.peek(kTextProbeLength).contains('\0')) {
    Dialogs::Current().Message(this, *path + " is not a text file: nothing was inserted.",
                               Dialogs::Buttons::Ok, Dialogs::Icon::Warning,
                               QLatin1String(kAppTitle));
    return;
  }
  // The question is asked only for files over 4 * 1024 * 1024 = 4194304 bytes; any answer other
  // than Yes inserts nothing.
  if (file.size() > kLargeInsertion &&
      Dialogs::Current().Message(this,
                                 *path + " holds " + QLocale().formattedDataSize(file.size()) +
                                     ". Insert it all the same?",
                                 Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                                 QLatin1String(kAppTitle)) != Dialogs::Answer::Yes)
    return;
  const QByteArray bytes = file.readAll();
  // readAll gives no failure of its own, so the device's error state is checked; on an error
  // nothing is inserted.
  if (file.error() != QFileDevice::NoError) {
    Dialogs::ShowFailure(this, kFailureFileAccess, *path + ": " + file.errorString());
    return;
  }
  const std::string_view raw(bytes.constData(), size_t(bytes.size()));
  const bool fileUtf8 = IsUtf8Script(raw);
  // A UTF-8 file bound for a document that is not UTF-8 is first offered, decoded, to TakesText; a
  // refusal ends the insertion with the document untouched.
  if (fileUtf8 && !editor->IsUtf8() && !editor->TakesText(DecodedText(raw, true))) return;
  // When both encodings agree, the bytes are copied unchanged. Otherwise they are decoded with the
  // file's flag and encoded with the editor's; for example, a UTF-8 file into a UTF-8 document is
  // a plain copy.
  std::string text = fileUtf8 == editor->IsUtf8()
                         ? std::string(raw)
                         : EncodedText(DecodedText(raw, fileUtf8), editor->IsUtf8());
  OnCurrentEditor([&](CONEditor& e) {
    // Every line break becomes CR LF before insertion, the same break the comment header uses.
    e.InsertText(WithCrLfBreaksOnly(text), true);
    e.setFocus();
  });
}

void FrmMain::BulkIndentDocument() {
  // Without a document the question is never asked.
  if (!Editor(currentCON_)) return;
  const Dialogs::Answer answer = Dialogs::Current().Message(
      this,
      QStringLiteral("This action will alter all indentation in the current document. Undo "
                     "reverses it.\n\nDo you wish to proceed?"),
      Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QLatin1String(kAppTitle));
  // Only Yes runs BulkIndent; No, or closing the box, leaves the document as it is.
  if (answer == Dialogs::Answer::Yes) OnCurrentEditor([](CONEditor& e) { e.BulkIndent(); });
}
