/*
 * Makes the outputs a program without windows can print to: a PDF file, numbered PNG pages or a
 * named printer. Each factory method first calls ensureApplication, because the devices need a
 * running QGuiApplication for their fonts, and then builds a target that owns its device. The
 * caller prints on device() and afterwards asks error() and writtenFiles(). A PDF or printer
 * target answers from its device's last job, while the PNG target collects its files and first
 * error page by page.
 */
#include "platform/qt/qt_render_targets.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/qt/qt_image_device.h"
#include "platform/qt/qt_printer_device.h"

namespace bilvano {
namespace {

QString nativeName(const std::string& utf8) { return QFile::decodeName(utf8.c_str()); }

// Qt's warnings (missing runtime directory, font fallbacks) are of no use to a script;
// only what makes Qt stop reaches stderr.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(message));
}

class PdfTarget : public RenderTarget {
public:
  explicit PdfTarget(const std::string& utf8Path)
      : path_(utf8Path), device_(nativeName(utf8Path)) {}
  PrintDevice& device() override { return device_; }
  std::string error() const override {
    // written() is false until a job has completed, also when none was started. errorText() can be
    // empty then, so a general sentence stands in for it and the result is never mistaken for
    // success.
    if (device_.written()) return {};
    const QString text = device_.errorText().isEmpty()
                             ? QStringLiteral("Die PDF-Datei wurde nicht geschrieben.")
                             : device_.errorText();
    return text.toStdString();
  }
  std::vector<std::string> writtenFiles() const override {
    if (!device_.written()) return {};
    return {path_};
  }

private:
  std::string path_;
  QtPdfDevice device_;
};

class PngTarget : public RenderTarget {
public:
  // Pages are laid out at kDefaultDpi and come out at dpi: with 150, a page laid out at 600
  // shrinks to a quarter in each direction. The sink captures this, so the target has to stay at
  // its address while the device can deliver pages.
  PngTarget(const QString& prefix, int dpi) : prefix_(prefix), device_(dpi, QtPdfDevice::kDefaultDpi) {
    device_.setPageSink([this](const QImage& page, int number) { return save(page, number); });
  }
  PrintDevice& device() override { return device_; }
  std::string error() const override { return error_.toStdString(); }
  std::vector<std::string> writtenFiles() const override { return written_; }

private:
  bool save(const QImage& page, int number) {
    const QString path = QStringLiteral("%1-%2.png").arg(prefix_).arg(number);
    // Each page file is replaced whole: a failed write leaves an older one as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      QImageWriter writer(&file, "png");
      // Only a committed page is listed in written_. A failure in open, write or commit falls
      // through to the error below, where the text of the first failed page is kept; the
      // uncommitted file is discarded when it goes out of scope.
      if (writer.write(page) && file.commit()) {
        written_.push_back(QFile::encodeName(path).toStdString());
        return true;
      }
    }
    if (error_.isEmpty()) error_ = writeFailure(path, file);
    return false;
  }

  QString prefix_;
  QtImageDevice device_;
  QString error_;
  std::vector<std::string> written_;
};

class PrinterTarget : public RenderTarget {
public:
  explicit PrinterTarget(const QString& name) : printer_(QPrinter::HighResolution), device_(printer_) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
      missing_ = QStringLiteral("Den Drucker \u201E%1\u201C gibt es nicht.").arg(name);
      return;
    }
    printer_.setPrinterName(info.printerName());
  }
  PrintDevice& device() override { return device_; }
  std::string error() const override {
    // An unknown printer is the more exact reason, so it goes before the general refusal.
    if (!missing_.isEmpty()) return missing_.toStdString();
    if (device_.completed()) return {};
    return QStringLiteral("Der Drucker hat den Auftrag nicht angenommen.").toStdString();
  }
  std::vector<std::string> writtenFiles() const override { return {}; }

private:
  // Declared before device_, which keeps a reference to it: the printer is then built first and
  // still exists when the device's destructor aborts a job.
  QPrinter printer_;
  QtPrinterDevice device_;
  QString missing_;
};

} // namespace

QtRenderTargets::QtRenderTargets() = default;

// Defined here because the header only declares QGuiApplication, and the unique_ptr needs the full
// type to delete it.
QtRenderTargets::~QtRenderTargets() = default;

void QtRenderTargets::ensureApplication() {
  // An application started elsewhere is used as it is: application_ then stays empty, and the
  // message handler is left alone.
  if (QCoreApplication::instance()) return;
  qInstallMessageHandler(quietMessages);
  // The platform is named on the application's own command line, which outweighs
  // QT_QPA_PLATFORM: a PDF is made the same with and without a display.
  static char name[] = "bilvano-cli";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  // QGuiApplication keeps referring to the count and the argument array for as long as it lives,
  // so they are static and writable.
  static char* arguments[] = {name, option, platform, nullptr};
  static int count = 3;
  application_ = std::make_unique<QGuiApplication>(count, arguments);
}

std::unique_ptr<RenderTarget> QtRenderTargets::pdfFile(const std::string& utf8Path) {
  ensureApplication();
  return std::make_unique<PdfTarget>(utf8Path);
}

std::unique_ptr<RenderTarget> QtRenderTargets::pngPages(const std::string& utf8Prefix, int dpi) {
  ensureApplication();
  return std::make_unique<PngTarget>(nativeName(utf8Prefix), dpi);
}

} // namespace bilvano

namespace bilvano {

std::unique_ptr<RenderTarget> QtRenderTargets::printer(const std::string& utf8Name) {
  ensureApplication();
  return std::make_unique<PrinterTarget>(QString::fromUtf8(utf8Name));
}

} // namespace bilvano
