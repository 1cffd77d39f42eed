#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One Quillmark per user and display: a start that finds one running hands it the scripts of
// its command line, which the running window opens as tabs, and ends. The running one listens
// on a local socket whose name holds the user and the display.

// The socket's name for this user and display: in the user's runtime folder when there is one.
QString InstanceSocketName();

// Hands the scripts (absolute paths; none just brings the window to the front) to the instance
// listening at `name`. True when it took them; false when none listens there.
bool HandToRunningInstance(const QString& name, const QStringList& scripts);

// The running instance's end of the socket.
class InstanceListener : public QObject {
  Q_OBJECT

 public:
  explicit InstanceListener(QObject* parent = nullptr);
  ~InstanceListener() override;

  // Listens at `name`. A socket left behind by an instance that ended without closing it is
  // taken over. False when another instance listens there already or no socket can be made.
  bool Listen(const QString& name);

 signals:
  // Another start handed these scripts over.
  void ScriptsHanded(const QStringList& scripts);

 private:
  void TakeConnection();

  QLocalServer* server_;
};
