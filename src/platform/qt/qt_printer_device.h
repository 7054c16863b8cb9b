#pragma once
// Print jobs on paper and into PDF files. QtPrinterDevice prints on a QPrinter that the
// print dialog has set up (a printer of the system's print service, or Qt's own PDF
// output); QtPdfDevice writes a PDF file without any printer set-up, for bilvano-cli and
// the PDF choice of a print command. Both draw through QtPainterDevice.
#include <QPageSize>
#include <QString>

#include <memory>

#include "platform/qt/qt_painter_device.h"

class QFileDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;

namespace bilvano {

// Why `file` could not write `path`, as a German sentence naming the file.
QString writeFailure(const QString& path, const QFileDevice& file);

class QtPrinterDevice : public QtPainterDevice {
public:
  // The printer must stay set up as it is while the device lives.
  explicit QtPrinterDevice(QPrinter& printer);
  ~QtPrinterDevice() override;

  // Whether the printer took the whole of the last job.
  bool completed() const { return lastJobCompleted(); }

protected:
  bool beginJob(QPainter& painter, const QString& name) override;
  bool nextPage(QPainter& painter) override;
  bool finishPage(QPainter& painter) override;
  bool finishJob(QPainter& painter) override;
  void cancelJob(QPainter& painter) override;

private:
  QPrinter& printer_;
};

class QtPdfDevice : public QtPainterDevice {
public:
  // The file is written when a job ends (a temporary file beside it until then, so that
  // an aborted or failed job leaves an older file as it was).
  explicit QtPdfDevice(QString path, int dpi = kDefaultDpi, QPageSize pageSize = QPageSize(QPageSize::A4));

  // A laser printer's resolution. Previews and PNG pages are drawn at it too (and then
  // reduced), so that they break lines and pages as the PDF and the printer do.
  static constexpr int kDefaultDpi = 600;
  ~QtPdfDevice() override;

  // Whether the last job's file was written completely.
  bool written() const { return lastJobCompleted(); }
  // Why the file could not be written, in German; empty when it was.
  QString errorText() const { return error_; }

protected:
  bool beginJob(QPainter& painter, const QString& name) override;
  bool nextPage(QPainter& painter) override;
  bool finishPage(QPainter& painter) override;
  bool finishJob(QPainter& painter) override;
  void cancelJob(QPainter& painter) override;

private:
  QString path_;
  int dpi_;
  QPageSize pageSize_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  QString error_;
};

} // namespace bilvano
