/*
 * Puts the pages drawn by QtPainterDevice onto a QPrinter or into a PDF file. For a PDF, the
 * output runs from the painter through a QPdfWriter into a QSaveFile, and the target path changes
 * only when finishJob commits. writeFailure turns a failure into a German sentence, so it is
 * called while the QSaveFile still exists to be asked for its error.
 */
#include "platform/qt/qt_printer_device.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace bilvano {
namespace {

QSize printablePixels(QPrinter& printer) { return QSize(printer.width(), printer.height()); }

QPageLayout fullPage(const QPageSize& pageSize) {
  return QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool printerFine(const QPrinter& printer) {
  return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace

// The first matching case names the cause, so the path is looked at before the file's error code.
// For /a/b.pdf without a directory /a, the second case names /a. Both texts go into one arg call,
// so a "%2" inside the path is not taken for the place of the reason.
QString writeFailure(const QString& path, const QFileDevice& file) {
  const QFileInfo info(path);
  QString reason;
  if (info.isDir()) reason = QStringLiteral("das ist ein Verzeichnis");
  else if (!info.absoluteDir().exists()) reason = QStringLiteral("das Verzeichnis %1 gibt es nicht").arg(info.absolutePath());
  else if (file.error() == QFileDevice::OpenError || file.error() == QFileDevice::PermissionsError)
    reason = QStringLiteral("im Verzeichnis %1 darf nicht geschrieben werden").arg(info.absolutePath());
  else reason = QStringLiteral("Schreibfehler, vielleicht ist der Datenträger voll");
  return QStringLiteral("Die Datei %1 lässt sich nicht schreiben: %2.").arg(path, reason);
}

QtPrinterDevice::QtPrinterDevice(QPrinter& printer)
    : QtPainterDevice(printablePixels(printer), printer.logicalDpiX(), printer.logicalDpiY()),
      printer_(printer) {}

// Aborted here and not in the base destructor, where a virtual call no longer reaches this class's
// cancelJob.
QtPrinterDevice::~QtPrinterDevice() { abortJob(); }

bool QtPrinterDevice::beginJob(QPainter& painter, const QString& name) {
  printer_.setDocName(name);
  printer_.setCreator(QStringLiteral("BILVANO"));
  return painter.begin(&printer_);
}

bool QtPrinterDevice::nextPage(QPainter&) { return printer_.newPage(); }

bool QtPrinterDevice::finishPage(QPainter&) { return printerFine(printer_); }

bool QtPrinterDevice::finishJob(QPainter& painter) {
  painter.end();
  return printerFine(printer_);
}

void QtPrinterDevice::cancelJob(QPainter& painter) {
  // The abort has to come before end(), which would complete the job and hand it to the printer.
  printer_.abort();
  if (painter.isActive()) painter.end();
}

QtPdfDevice::QtPdfDevice(QString path, int dpi, QPageSize pageSize)
    : QtPainterDevice(fullPage(pageSize).paintRectPixels(dpi).size(), dpi, dpi),
      path_(std::move(path)), dpi_(dpi), pageSize_(std::move(pageSize)) {}

QtPdfDevice::~QtPdfDevice() { abortJob(); }

bool QtPdfDevice::beginJob(QPainter& painter, const QString& name) {
  // The writer holds a plain pointer to the file, so it goes before the file is replaced.
  writer_.reset();
  file_ = std::make_unique<QSaveFile>(path_);
  if (!file_->open(QIODevice::WriteOnly)) {
    error_ = writeFailure(path_, *file_);
    file_.reset();
    return false;
  }
  error_.clear();
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(dpi_);
  writer_->setPageLayout(fullPage(pageSize_));
  writer_->setTitle(name);
  writer_->setCreator(QStringLiteral("BILVANO"));
  if (painter.begin(writer_.get())) return true;
  error_ = writeFailure(path_, *file_);
  writer_.reset();
  file_->cancelWriting();
  file_.reset();
  return false;
}

bool QtPdfDevice::nextPage(QPainter&) { return writer_->newPage(); }

bool QtPdfDevice::finishPage(QPainter&) {
  if (file_->error() == QFileDevice::NoError) return true;
  error_ = writeFailure(path_, *file_);
  return false;
}

bool QtPdfDevice::finishJob(QPainter& painter) {
  // Each step needs the one before: end() completes the PDF, dropping the writer ends its use of
  // the file, and commit() then renames the temporary file to path_. After a write error commit()
  // is not tried, and destroying the QSaveFile discards the temporary file. An error text from
  // finishPage is kept, as it names the earlier failure.
  painter.end();
  writer_.reset();
  const bool written = file_->error() == QFileDevice::NoError && file_->commit();
  if (!written && error_.isEmpty())
    error_ = writeFailure(path_, *file_);
  file_.reset();
  return written;
}

void QtPdfDevice::cancelJob(QPainter& painter) {
  if (painter.isActive()) painter.end();
  writer_.reset();
  if (file_) file_->cancelWriting();
  file_.reset();
}

} // namespace bilvano
