#pragma once
// Turns the operating system's request to end the program (SIGTERM at shut-down or
// log-out, SIGHUP when the terminal goes, SIGINT from Ctrl+C) into a Qt signal, so the
// program ends in order and writes its configuration instead of dying with it unwritten.
#include <QObject>

class QSocketNotifier;

namespace bilvano {

class TerminationWatcher : public QObject {
  Q_OBJECT
public:
  explicit TerminationWatcher(QObject* parent = nullptr);
  ~TerminationWatcher() override;

signals:
  void terminationRequested();

private:
  QSocketNotifier* notifier_ = nullptr;
};

} // namespace bilvano
