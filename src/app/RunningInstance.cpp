#include "app/RunningInstance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
// How long a start waits for the running instance: it answers at once from its event loop.
constexpr int kInstanceWaitMs = 3000;
// The scripts go over the socket as UTF-8 paths, one a line, after this line.
const QByteArray kInstanceGreeting = "quillmark-open\n";
const QByteArray kInstanceAnswer = "ok\n";

// The display's name as a part of a file name (":0.0" -> "_0.0").
QString DisplayPart() {
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) display = QStringLiteral("none");
  for (QChar& c : display)
    if (!c.isLetterOrNumber() && c != '.' && c != '-') c = '_';
  return display;
}
}  // namespace

QString InstanceSocketName() {
  const QString name =
      QStringLiteral("quillmark-%1-%2").arg(QString::number(getuid()), DisplayPart());
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool HandToRunningInstance(const QString& name, const QStringList& scripts) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kInstanceWaitMs)) return false;
  QByteArray message = kInstanceGreeting;
  for (const QString& script : scripts)
    message += script.toUtf8() + '\n';
  socket.write(message + '\n');
  socket.flush();
  // The scripts count as handed over once the running instance says it has them all.
  QByteArray answer;
  while (answer.size() < kInstanceAnswer.size() && socket.waitForReadyRead(kInstanceWaitMs))
    answer += socket.readAll();
  return answer.startsWith(kInstanceAnswer);
}

InstanceListener::InstanceListener(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceListener::TakeConnection);
}

InstanceListener::~InstanceListener() = default;

// A socket nobody answers at is what an instance that ended without closing it left behind.
bool InstanceListener::Listen(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(kInstanceWaitMs)) return false;
  QLocalServer::removeServer(name);
  return server_->listen(name);
}

// A start writes the greeting, its scripts one a line and an empty line, then waits for the
// answer.
void InstanceListener::TakeConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
      socket->setProperty("received", received);
      if (!received.endsWith("\n\n") || !received.startsWith(kInstanceGreeting)) return;
      QStringList scripts;
      for (const QByteArray& line : received.mid(kInstanceGreeting.size()).split('\n'))
        if (!line.isEmpty()) scripts << QString::fromUtf8(line);
      socket->write(kInstanceAnswer);
      socket->flush();
      emit ScriptsHanded(scripts);
    });
  }
}
