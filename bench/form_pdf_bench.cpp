// Filling and rendering a form into PDF files, against the floor: the same filled text and
// shapes drawn with plain QPainter calls into a QPdfWriter.
//
// The form has three pages with 40 commands each (font commands, lines, boxes, circles, a
// picture, totals and variables). One run fills and renders it N times (default 1000), each
// time into a PDF file of three pages, through fillForm, the page renderer and QtPdfDevice.
// The floor replays what that device was asked to draw (the texts, fonts, pens, lines,
// boxes, ellipses and the picture, recorded once) straight into a QPdfWriter, with fonts,
// pens, strings and picture prepared beforehand, writing the file the same crash-safe way
// (QSaveFile: temporary file, fsync, rename). Each side runs in a child process of its
// own, so that its peak memory (getrusage) is its own.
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

namespace {

using namespace bilvano;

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

class SilentDesktop : public Desktop {
public:
  int showMessage(const std::string&, MessageIcon, ButtonSet) override { return 1; }
  void showNotice(const std::string&, MessageIcon, const std::string&) override {}
  void beep() override { ++beeps; }
  void setBusy(bool) override {}
  int beeps = 0;
};

// ---- What the device was asked to draw, recorded for the floor.

struct Op {
  enum Kind { Font, Select, Text, TextColour, Pen, Transparent, Line, Rect, Ellipse, Image, EndPage } kind = Font;
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
  FontRequest font;
  RgbImage image;
};

Op op(Op::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0) {
  Op made;
  made.kind = kind;
  made.a = a;
  made.b = b;
  made.c = c;
  made.d = d;
  return made;
}

class CapturingDevice : public PrintDevice {
public:
  explicit CapturingDevice(PrintDevice& target) : target_(target) {}
  std::vector<Op> ops;

  int pageWidth() const override { return target_.pageWidth(); }
  int pageHeight() const override { return target_.pageHeight(); }
  int pixelsPerInchX() const override { return target_.pixelsPerInchX(); }
  int pixelsPerInchY() const override { return target_.pixelsPerInchY(); }
  FontMetrics defaultFontMetrics() const override { return target_.defaultFontMetrics(); }
  FontHandle createFont(const FontRequest& request) override {
    const FontHandle handle = target_.createFont(request);
    Op recorded = op(Op::Font, handle);
    recorded.font = request;
    ops.push_back(recorded);
    return handle;
  }
  void selectFont(FontHandle font) override {
    target_.selectFont(font);
    ops.push_back(op(Op::Select, font));
  }
  void deleteFont(FontHandle font) override { target_.deleteFont(font); }
  FontMetrics selectedFontMetrics() const override { return target_.selectedFontMetrics(); }
  int textWidth(std::string_view text) const override { return target_.textWidth(text); }
  void drawText(int x, int y, std::string_view text) override {
    target_.drawText(x, y, text);
    Op recorded = op(Op::Text, x, y);
    recorded.text = std::string(text);
    ops.push_back(recorded);
  }
  void setTextColour(int colour) override {
    target_.setTextColour(colour);
    ops.push_back(op(Op::TextColour, colour));
  }
  void setPen(PenStyle style, int width, int colour) override {
    target_.setPen(style, width, colour);
    ops.push_back(op(Op::Pen, static_cast<int>(style), width, colour));
  }
  void setTransparentBackground(bool transparent) override {
    target_.setTransparentBackground(transparent);
    ops.push_back(op(Op::Transparent, transparent ? 1 : 0));
  }
  void drawLine(int x1, int y1, int x2, int y2) override {
    target_.drawLine(x1, y1, x2, y2);
    ops.push_back(op(Op::Line, x1, y1, x2, y2));
  }
  void drawRectangle(int x1, int y1, int x2, int y2) override {
    target_.drawRectangle(x1, y1, x2, y2);
    ops.push_back(op(Op::Rect, x1, y1, x2, y2));
  }
  void drawEllipse(int l, int t, int r, int b) override {
    target_.drawEllipse(l, t, r, b);
    ops.push_back(op(Op::Ellipse, l, t, r, b));
  }
  bool drawImage(const RgbImage& image, int x, int y, int w, int h) override {
    Op recorded = op(Op::Image, x, y, w, h);
    recorded.image = image;
    ops.push_back(recorded);
    return target_.drawImage(image, x, y, w, h);
  }
  bool startJob(std::string_view name) override { return target_.startJob(name); }
  bool endPage() override {
    ops.push_back(op(Op::EndPage));
    return target_.endPage();
  }
  void endJob() override { target_.endJob(); }
  void abortJob() override { target_.abortJob(); }

private:
  PrintDevice& target_;
};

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

QColor colourOf(int index) {
  const std::uint32_t rgb = paletteColour(index);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int runFloor(const Setup& setup, int iterations) {
  // Record once what the form print draws.
  SilentDesktop desktop;
  FormEnvironment environment = environmentFor(setup, desktop);
  QtPdfDevice recorder(setup.pdfPath);
  CapturingDevice capture(recorder);
  PrintJob job;
  printForm(capture, "Bench", setup.formPath, FormRecordNumbers{}, environment, job);

  // Everything the painter needs, prepared before the clock runs.
  const int dpi = recorder.pixelsPerInchY();
  std::map<int, QFont> fonts;
  QFont standard(QStringLiteral("Liberation Mono"));
  standard.setPixelSize(12 * dpi / 72);
  fonts[0] = standard;
  std::vector<QString> texts;
  std::vector<QImage> images;
  for (const Op& op : capture.ops) {
    if (op.kind == Op::Font) {
      const QString face = toQString(op.font.face).toUpper();
      QFont font(face.startsWith(QStringLiteral("ARIAL"))   ? QStringLiteral("Liberation Sans")
                 : face.startsWith(QStringLiteral("TIMES")) ? QStringLiteral("Liberation Serif")
                                                            : QStringLiteral("Liberation Mono"));
      font.setPixelSize(std::max(1, op.font.height * 8 / 9));
      font.setWeight(static_cast<QFont::Weight>(op.font.weight));
      font.setItalic(op.font.italic);
      font.setUnderline(op.font.underline);
      fonts[op.a] = font;
    } else if (op.kind == Op::Text) {
      texts.push_back(toQString(op.text));
    } else if (op.kind == Op::Image) {
      QImage image(op.image.width, op.image.height, QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          image.setPixel(x, y, 0xFF000000u | op.image.pixels[static_cast<std::size_t>(y * image.width() + x)]);
      images.push_back(image);
    }
  }

  std::map<int, int> ascents;
  for (const auto& [handle, font] : fonts) ascents[handle] = QFontMetrics(font).ascent();

  int pages = 0;
  for (int i = 0; i < iterations; ++i) {
    // The file is written as the device writes it (temporary file, flushed to the disk,
    // renamed), so that both sides pay the same for a crash-safe file.
    QSaveFile file(setup.pdfPath);
    if (!file.open(QIODevice::WriteOnly)) std::exit(1);
    QPdfWriter writer(&file);
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    QColor textColour = Qt::black;
    int ascent = ascents[0];
    std::size_t text = 0;
    std::size_t image = 0;
    bool pageOpen = true;
    for (const Op& op : capture.ops) {
      if (!pageOpen && op.kind != Op::EndPage && op.kind != Op::Font && op.kind != Op::Select) {
        writer.newPage();
        pageOpen = true;
      }
      switch (op.kind) {
      case Op::Font: break;
      case Op::Select:
        painter.setFont(fonts[op.a]);
        ascent = ascents[op.a];
        break;
      case Op::Text: {
        const QPen pen = painter.pen();
        painter.setPen(textColour);
        painter.drawText(op.a, op.b + ascent, texts[text++]);
        painter.setPen(pen);
        break;
      }
      case Op::TextColour: textColour = colourOf(op.a); break;
      case Op::Pen: {
        QPen pen(colourOf(op.c));
        pen.setWidth(std::max(op.b, 1));
        if (op.a == 5) pen.setStyle(Qt::NoPen);
        else if (op.a != 0) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        break;
      }
      case Op::Transparent: painter.setBackgroundMode(op.a ? Qt::TransparentMode : Qt::OpaqueMode); break;
      case Op::Line: painter.drawLine(op.a, op.b, op.c, op.d); break;
      case Op::Rect: painter.drawRect(QRect(QPoint(op.a, op.b), QPoint(op.c - 1, op.d - 1))); break;
      case Op::Ellipse: painter.drawEllipse(QRect(QPoint(op.a, op.b), QPoint(op.c - 1, op.d - 1))); break;
      case Op::Image: painter.drawImage(QRect(op.a, op.b, op.c, op.d), images[image++]); break;
      case Op::EndPage:
        pageOpen = false;
        ++pages;
        break;
      }
    }
    painter.end();
    if (!file.commit()) std::exit(1);
  }
  return pages;
}

struct Result {
  double seconds = 0;    // wall-clock time of the runs
  double cpuSeconds = 0; // user + system time of the child, start-up included
  int pages = 0;
  long peakKilobytes = 0;
};

// Runs one side in a child process and reads its time, pages and peak memory.
Result inChild(int (*side)(const Setup&, int), const Setup& setup, int iterations) {
  int channel[2];
  if (::pipe(channel) != 0) std::exit(1);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const auto start = std::chrono::steady_clock::now();
    Result result;
    result.pages = side(setup, iterations);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (::write(channel[1], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) ::_exit(1);
    ::_exit(0);
  }
  ::close(channel[1]);
  Result result;
  if (::read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) {
    std::fprintf(stderr, "a benchmark child failed\n");
    std::exit(1);
  }
  ::close(channel[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  result.peakKilobytes = usage.ru_maxrss;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return result;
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
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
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
  const Result floor = inChild(runFloor, setup, iterations);
  const Result forms = inChild(runForms, setup, iterations);

  std::printf("form print to PDF, 3 pages x 40 commands, %d times (%d pages)\n", iterations, forms.pages);
  std::printf("  %-34s %8s %8s %9s %10s\n", "", "pages/s", "wall s", "CPU s", "peak KiB");
  const auto line = [](const char* what, const Result& r) {
    std::printf("  %-34s %8.1f %8.2f %9.2f %10ld\n", what, r.pages / r.seconds, r.seconds, r.cpuSeconds, r.peakKilobytes);
  };
  line("fillForm + renderer + QtPdfDevice", forms);
  line("floor: QPainter into QPdfWriter", floor);
  std::printf("  against the floor: %.2fx wall time, %.2fx CPU time, %.2fx peak memory\n", forms.seconds / floor.seconds,
              forms.cpuSeconds / floor.cpuSeconds, static_cast<double>(forms.peakKilobytes) / floor.peakKilobytes);
  return 0;
}
