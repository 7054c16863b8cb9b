// Filling and rendering a form into PDF files, against the floor: the same filled text and
// shapes drawn with plain QPainter calls into a QPdfWriter.
//
// The form has three pages with 40 commands each (font commands, lines, boxes, circles, a
// picture, totals and variables). One run fills and renders it N times (default 1000), each
// time into a PDF file of three pages, through fillForm, the page renderer and QtPdfDevice.
// The floor replays what that device was asked to draw (the texts, fonts, pens, lines,
// boxes, ellipses and the picture, recorded once) straight into a QPdfWriter, with fonts,
// pens, strings and picture prepared beforehand, writing the file the same crash-safe way
// (QSaveFile: temporary file, fsync, rename); bench/pdf_floor.h. Each side runs in a child
// process of its own, so that its peak memory (getrusage) is its own.
//
//   build-bench/bench/form_pdf_bench [--iterations N]
#include <QSaveFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "forms/form_fill.h"
#include "platform/qt/qt_printer_device.h"
#include "platform/qt/qt_text.h"
#include "pdf_floor.h"

namespace {

using namespace bilvano;
using namespace bilvano::bench;

// ---- The form: three pages of 40 commands each.

std::string benchForm() {
  std::string form = "{SCHRIFT.TYPE:ARIAL}{SCHRIFT.XYFAKT:0.6}{SCHRIFT.HEIGHT:6.67}\r\n";
  for (int page = 1; page <= 3; ++page) {
    const int top = 12;
    // 40 commands: 1 picture, 9 font commands, 12 lines, 8 boxes, 4 circles, 6 placeholders.
    form += "{GRAFIK:BENCH.BMP,150,10,40,14}{SCHRIFT.HEIGHT:4.41 FETT}  Rechnung " + std::to_string(page) +
            "{* Seite " + std::to_string(page) + " *}\r\n";
    form += "{SCHRIFT.HEIGHT:2.83}  {KUNDEN.FIRMA}, {KUNDEN.NAME}, {KUNDEN.ORT}\r\n";
    form += "{SCHRIFT.TYPE:COURIER NEW}{SCHRIFT.XYFAKT:0.8}{SCHRIFT.HEIGHT:2.38}\r\n";
    for (int row = 0; row < 12; ++row) {
      const double y = top + 30 + row * 3.556;
      form += cp1252("  ") + std::to_string(row + 1) + cp1252("   A-10") + std::to_string(row) +
              cp1252("   Ordner A4, 8 cm, blau    20 Stk      2.49      49.80{LINIE:20,") + std::to_string(y) +
              ",190," + std::to_string(y) + (row % 3 == 0 ? ",1}" : "}") + "\r\n";
    }
    for (int box = 0; box < 8; ++box) {
      const int x = 20 + box * 21;
      form += "{BOX:" + std::to_string(x) + ",200," + std::to_string(x + 18) + ",220,0,2}";
    }
    for (int circle = 0; circle < 4; ++circle)
      form += "{KREIS:" + std::to_string(40 + circle * 40) + ",240,8,6}";
    form += "\r\n{SCHRIFT.FETT}  Summe netto {NETTOSUMME}  MwSt {MWST}  Gesamt {GESAMTSUMME}\r\n";
    form += "{SCHRIFT.NORMAL}  Zwischensumme {ZWISCHENSUMME}{SCHRIFT.COLOR:12} blau{SCHRIFT.COLOR:0}\r\n";
    form += cp1252("{SCHRIFT.KURSIV}  Vielen Dank für Ihren Auftrag!\r\n");
    if (page < 3) form += "{SCHRIFT.HEIGHT:200}{SCHRIFT.NORMAL}\r\n";
  }
  return form;
}

void writeBitmap(const QString& path) {
  QImage picture(120, 40, QImage::Format_RGB888);
  picture.fill(QColor(14, 98, 112));
  QPainter painter(&picture);
  painter.fillRect(10, 10, 100, 8, Qt::white);
  painter.fillRect(10, 24, 60, 8, QColor(232, 131, 36));
  painter.end();
  picture.save(path, "BMP");
}

// ---- The two sides.

struct Setup {
  QString directory;
  std::string form;
  std::string formPath;
  QString pdfPath;
};

FormEnvironment environmentFor(const Setup& setup, SilentDesktop& desktop) {
  return FormEnvironment{desktop, FormSettings{}, toCp1252Lossy(setup.directory), FormHooks{}};
}

int runForms(const Setup& setup, int iterations) {
  SilentDesktop desktop;
  FormEnvironment environment = environmentFor(setup, desktop);
  int pages = 0;
  for (int i = 0; i < iterations; ++i) {
    QtPdfDevice device(setup.pdfPath);
    PrintJob job;
    const int before = job.pageCounter;
    if (!printForm(device, "Bench", setup.formPath, FormRecordNumbers{}, environment, job) || !device.written()) {
      std::fprintf(stderr, "the form print failed\n");
      std::exit(1);
    }
    pages += job.pageCounter - before;
  }
  if (desktop.beeps != 0) {
    std::fprintf(stderr, "the form print beeped %d times\n", desktop.beeps);
    std::exit(1);
  }
  return pages;
}

int runFloor(const Setup& setup, int iterations) {
  // Record once what the form print draws.
  SilentDesktop desktop;
  FormEnvironment environment = environmentFor(setup, desktop);
  QtPdfDevice recorder(setup.pdfPath);
  CapturingDevice capture(recorder);
  PrintJob job;
  printForm(capture, "Bench", setup.formPath, FormRecordNumbers{}, environment, job);
  PreparedDrawing prepared = prepareDrawing(capture.ops, recorder.pixelsPerInchY());
  int pages = 0;
  for (int i = 0; i < iterations; ++i) pages += replayIntoPdf(prepared, setup.pdfPath);
  return pages;
}

} // namespace

int main(int argc, char** argv) {
  int iterations = 1000;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--iterations") == 0) iterations = std::max(1, std::atoi(argv[i + 1]));

  static char name[] = "form_pdf_bench";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* arguments[] = {name, option, platform, nullptr};
  int count = 3;
  quietQtMessages();
  QGuiApplication application(count, arguments);

  QTemporaryDir directory;
  Setup setup;
  setup.directory = directory.path();
  setup.form = benchForm();
  setup.formPath = toCp1252Lossy(directory.filePath(QStringLiteral("BENCH.FOR")));
  setup.pdfPath = directory.filePath(QStringLiteral("bench.pdf"));
  writeBitmap(directory.filePath(QStringLiteral("BENCH.BMP")));
  std::ofstream(directory.filePath(QStringLiteral("BENCH.FOR")).toStdString(), std::ios::binary) << setup.form;

  // Each side once before the clock, so that fonts and caches are warm on the disk.
  runForms(setup, 1);
  const ChildResult floor = inChild([&] { return runFloor(setup, iterations); });
  const ChildResult forms = inChild([&] { return runForms(setup, iterations); });

  std::printf("form print to PDF, 3 pages x 40 commands, %d times (%d pages)\n", iterations, forms.pages);
  std::printf("  %-40s %8s %8s %9s %10s\n", "", "pages/s", "wall s", "CPU s", "peak KiB");
  printSide("fillForm + renderer + QtPdfDevice", forms);
  printSide("floor: QPainter into QPdfWriter", floor);
  printComparison(forms, floor);
  return 0;
}
