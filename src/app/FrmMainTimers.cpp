// The main window's timers: the background parse, which keeps the current document's blocks
// in line with its text, and the auto-save of the current document.
#include <QScopedValueRollback>
#include <QTimer>

#include "analysis/CParser.h"
#include "app/FrmMain.h"
#include "core/ModMain.h"
#include "definition/FailureReport.h"
#include "editor/CONEditor.h"
#include "settings/AppSettings.h"
#include "settings/TimerSettings.h"
#include "ui/Dialogs.h"
#include "ui/LongTimer.h"

namespace {
constexpr int kDefaultParseIntervalMs = 2000;
}  // namespace

void FrmMain::BuildTimers() {
  tmrCodeUpdate_ = new QTimer(this);
  tmrCodeUpdate_->setObjectName("tmrCodeUpdate");
  tmrCodeUpdate_->setInterval(kDefaultParseIntervalMs);
  connect(tmrCodeUpdate_, &QTimer::timeout, this, &FrmMain::BackgroundParseTick);
  tmrAutoSave_ = new LongTimer(this);
  tmrAutoSave_->setObjectName("tmrAutoSave");
  tmrAutoSave_->SetEnabled(false);  // until the settings switch it on
  connect(tmrAutoSave_, &LongTimer::Tick, this, &FrmMain::AutoSaveTick);
  // The Options window's changes reach the timers at once.
  connect(this, &FrmMain::OptionsApplied, this, [this](const QString& changed) {
    if (changed.contains("[Code_EnableBackgroundParsing]") ||
        changed.contains("[Code_BackgroundParsingInterval]"))
      ReadBackgroundParsingSettings();
    if (changed.contains("[Code_AutoSave]") || changed.contains("[Code_AutoSaveInterval]"))
      ReadAutoSaveSettings();
  });
}

// Read at the window's load, and again when the Options window changes them.
void FrmMain::ReadTimerSettings() {
  ReadBackgroundParsingSettings();
  ReadAutoSaveSettings();
  tmrCodeUpdate_->start();
}

void FrmMain::ReadBackgroundParsingSettings() {
  backgroundParsing_ = SettingIsOn("Code_EnableBackgroundParsing");
  if (backgroundParsing_)
    tmrCodeUpdate_->setInterval(
        BackgroundParsingIntervalMs(AppSettings().ReadSetting("Code_BackgroundParsingInterval")));
}

void FrmMain::ReadAutoSaveSettings() {
  const bool on = SettingIsOn("Code_AutoSave");
  if (on) {
    const AutoSaveInterval interval =
        AutoSaveIntervalMinutes(AppSettings().ReadSetting("Code_AutoSaveInterval"));
    autoSaveInterval_ = interval.minutes;
    if (interval.writeBack) AppSettings().WriteSetting("Code_AutoSaveInterval", "1");
  }
  tmrAutoSave_->SetEnabled(on);
}

bool FrmMain::BackgroundParseTick() {
  CONEditor* editor = Editor(currentCON_);
  if (!backgroundParsing_ || !editor || editor->Parser().IsLoading()) return false;
  CleanUpCurrentBlocks();
  return true;
}

void FrmMain::CleanUpCurrentBlocks() {
  CONEditor* editor = Editor(currentCON_);
  if (!editor) return;
  try {
    editor->CleanUpBlocks();
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}

// The interval is compared with the total minutes: the minutes counter wraps at 60. The
// counters start over at every check that reaches the interval, saved or not.
void FrmMain::AutoSaveTick() {
  if (tmrAutoSave_->TotalMinutes() < autoSaveInterval_) return;
  tmrAutoSave_->Reset();
  CONEditor* editor = Editor(currentCON_);
  if (autoSaving_ || !editor || !editor->IsDirty()) return;
  const QScopedValueRollback saving(autoSaving_, true);
  if (SettingIsOn("Code_AutoSaveSaveAs")) {
    SaveDocument(currentCON_);
    return;
  }
  // Untitled, gone, or changed by another program (its question comes when the user is back):
  // nothing is written without asking.
  if (!FileExists(editor->Filename()) || editor->IsChangedOnDisk()) return;
  try {
    editor->Save();
  } catch (const std::exception& failure) {
    Dialogs::ShowFailure(this, kFailureFileAccess, QString::fromLocal8Bit(failure.what()));
  }
}
