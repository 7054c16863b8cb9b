#pragma once
// The small window that stays up while a print job runs: "folgende Seite wird zum drucken
// gesendet", the job's page counter in the frame "aktuelle Seite" and "&Abbruch", which
// has the focus. The fill pass, the position table and the page renderer poll the job;
// each poll lets the window take its events, so "&Abbruch" is heard while the pages are
// drawn.
#include <QDialog>

class QLabel;
class QPushButton;

namespace bilvano {

struct PrintJob;

class PrintProgressWindow : public QDialog {
  Q_OBJECT

public:
  explicit PrintProgressWindow(QWidget* parent = nullptr);
  ~PrintProgressWindow() override;

  // Shows the window for `job`: its polls ask "&Abbruch", each page shows the counter.
  // The job must not outlive the window while it is followed.
  void follow(PrintJob& job);
  // Lets go of the job and closes the window.
  void finish();

  bool cancelPressed() const { return cancelPressed_; }
  QPushButton* cancelButton() const { return cancel_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void showPage(int pageCounter);

  QLabel* page_ = nullptr;
  QPushButton* cancel_ = nullptr;
  PrintJob* job_ = nullptr;
  bool cancelPressed_ = false;
};

} // namespace bilvano
