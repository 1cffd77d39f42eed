#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class CDefinition;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolBar;

// The Options window: the settings on five pages. A control bound to a setting carries the
// setting's key in its property "Tag"; the window fills those controls from the store when it
// opens and writes them back on OK. The element formats of the AutoFormat page are stored at
// once by that page's Save button. After the window has closed, SettingsChanged tells the
// main window which settings it has to apply again.
class FrmOptions : public QDialog {
  Q_OBJECT
 public:
  enum Page { General, Code, AutoFormat, Editor, FileLocations };

  // The element list comes from `definition`; a definition file chosen inside
  // `applicationFolder` is stored by its name there, any other by its absolute path.
  FrmOptions(const CDefinition& definition, QString applicationFolder, QWidget* parent = nullptr);

  void SelectPage(Page page);
  Page CurrentPage() const;

  // The changes made, each " [name]" once: the key of every setting whose value OK changed,
  // "[EditorFont]" when the editor font's name or size changed, "[AutoFormat]" when the
  // colouring switches changed or an element format was saved. Starts empty at each opening.
  const QString& SettingsChanged() const { return settingsChanged_; }
  bool HasChanged(const QString& name) const;

  // The colouring elements: every structure of the definition, then the keywords and the
  // comments.
  QStringList ElementNames() const;

 private:
  // Building (FrmOptions.cpp).
  void BuildWindow();
  QWidget* BuildGeneralPage();
  QWidget* BuildCodePage();
  QWidget* BuildEditorPage();
  QWidget* BuildFileLocationsPage();
  void AddFileRow(QGridLayout* grid, int row, const QString& caption, const QString& name,
                  const char* key);
  void Connect();

  // Settings (FrmOptions.cpp).
  void FillTaggedControls();
  void WriteTaggedControls();
  void Record(const QString& name);
  void BrowseFolder(QLineEdit* box);
  void BrowseProgram();
  void BrowseDefinition();
  void EditorFontNameEdited(const QString& text);
  void EditorFontSizeEdited();
  void EnableIntervals();

  // AutoFormat page (FrmOptionsAutoFormat.cpp).
  QWidget* BuildAutoFormatPage();
  void ConnectAutoFormatPage();
  void FillElements();
  void LoadElementFormat();
  void ShowSample();
  void ChooseElementColor();
  void SetElementColor(long color);
  void ResetElement();
  void SaveElement();
  void EnableAutoFormatPage();

  const CDefinition& definition_;
  QString applicationFolder_;
  QString settingsChanged_;
  // Set while the window fills its font lists and tagged controls.
  bool filling_ = false;

  QTabBar* tabProps_;
  QStackedWidget* pages_;
  QComboBox* cboFonts_;
  QComboBox* cboEditorFontSize_;
  QCheckBox* chkBackgroundParsing_;
  QSpinBox* txtBackgroundParsingInterval_;
  QLabel* lblBackgroundParsingInterval_;
  QCheckBox* chkAutoSave_;
  QSpinBox* txtAutoSaveInterval_;
  QLabel* lblAutoSaveInterval_;
  QLineEdit* txtPrimitives_;
  QWidget* autoFormatPage_;
  QCheckBox* chkEnableAutoFormat_;
  QListWidget* lvwElements_;
  QComboBox* cboElementFont_;
  QComboBox* cboElementSize_;
  QLabel* lblElementColor_;
  QToolBar* tlbElementFormat_;
  QLineEdit* txtElementSample_;
  long elementColor_ = 0;
};
