/*
 * Shows the page a running print job has reached and carries a wish to cancel back to it, through
 * two callbacks stored in the job. follow() installs them, the job calls them while it works, and
 * finish() takes them out again. Button, Escape and close box only set a flag, which the job's
 * next poll returns.
 */
#include "printing/ui/print_progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/print_job.h"

namespace bilvano {

PrintProgressWindow::PrintProgressWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("printProgress"));
  setWindowTitle(QStringLiteral("Drucken"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(new QLabel(QStringLiteral("folgende Seite wird zum drucken gesendet"), this));
  auto* frame = new QGroupBox(QStringLiteral("aktuelle Seite"), this);
  auto* inFrame = new QHBoxLayout(frame);
  page_ = new QLabel(QStringLiteral("1"), frame);
  page_->setObjectName(QStringLiteral("page"));
  page_->setAlignment(Qt::AlignCenter);
  QFont big = page_->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  page_->setFont(big);
  inFrame->addWidget(page_);
  layout->addWidget(frame);
  cancel_ = new QPushButton(QStringLiteral("&Abbruch"), this);
  cancel_->setMinimumWidth(120);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(cancel_);
  row->addStretch(1);
  layout->addLayout(row);
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelPressed_ = true; });
}

PrintProgressWindow::~PrintProgressWindow() { finish(); }

void PrintProgressWindow::follow(PrintJob& job) {
  job_ = &job;
  cancelPressed_ = false;
  // Events are handled before the flag is read, so a click already waiting in the queue counts in
  // this same poll.
  job.cancelRequested = [this] {
    QApplication::processEvents();
    return cancelPressed_;
  };
  job.pageDone = [this](int pageCounter) { showPage(pageCounter); };
  showPage(job.pageCounter);
  show();
  cancel_->setFocus();
  // Lets the window appear now; otherwise it would stay unpainted until the job's first poll.
  QApplication::processEvents();
}

// The callbacks hold this window's address, so they are cleared before it can go. A second call
// finds no job and only hides, which lets the destructor call it again.
void PrintProgressWindow::finish() {
  if (job_) {
    job_->cancelRequested = nullptr;
    job_->pageDone = nullptr;
    job_ = nullptr;
  }
  hide();
}

void PrintProgressWindow::showPage(int pageCounter) { page_->setNum(pageCounter); }

// Escape and the close box cancel the job, as "&Abbruch" does; the window stays until the
// job has stopped.
void PrintProgressWindow::closeEvent(QCloseEvent* event) {
  if (job_) {
    cancelPressed_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// With no job followed, as after finish(), the dialog closes in the usual way.
void PrintProgressWindow::reject() {
  if (job_) {
    cancelPressed_ = true;
    return;
  }
  QDialog::reject();
}

} // namespace bilvano
