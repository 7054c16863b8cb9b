/*
 * Turns one print into a flat list of Op values and paints that list again from Qt objects made
 * ahead of time. CapturingDevice sits in front of another device and fills `ops`, prepareDrawing
 * walks the list once for fonts, strings and pictures, and replayIntoPdf walks it again in the
 * same order, which is how a prepared string or picture finds its op. The list must therefore stay
 * alive and unchanged between the two walks. Apart from that, inChild measures one piece of work
 * in a forked process and returns a ChildResult for printing.
 */
#pragma once
// What the benchmarks of printing into PDF files share: the floor they are measured
// against and the child processes they run in. The floor is what a print asked its device
// to draw, recorded once (CapturingDevice) and replayed with plain QPainter calls into a
// QPdfWriter, with fonts, strings and pictures prepared beforehand, writing its file the
// same crash-safe way as QtPdfDevice (QSaveFile: temporary file, fsync, rename).
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSaveFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/print_device.h"
#include "platform/qt/qt_text.h"

namespace bilvano::bench {

// A desktop that answers every question with its first button and counts the beeps.
class SilentDesktop : public Desktop {
public:
  int showMessage(const std::string&, MessageIcon, ButtonSet) override { return 1; }
  void showNotice(const std::string&, MessageIcon, const std::string&) override {}
  void beep() override { ++beeps; }
  void setBusy(bool) override {}
  int beeps = 0;
};

// ---- What the device was asked to draw.


struct Op {
  enum Kind { Font, Select, Text, TextColour, Pen, Transparent, Line, Rect, Ellipse, Image, EndPage } kind = Font;
  // What the four numbers hold depends on `kind`: a font handle in `a` for Font and Select, x and
  // y for Text, style, width and colour for Pen, two corners for Line, Rect and Ellipse, and x, y,
  // width and height for Image.
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
  FontRequest font;
  RgbImage image;
};

inline Op op(Op::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0) {
  Op made;
  made.kind = kind;
  made.a = a;
  made.b = b;
  made.c = c;
  made.d = d;
  return made;
}

// Passes each call on to the target, so measurements and font handles are the target's own and the
// print lays itself out as it would without the recording. Questions, job calls and deleteFont
// leave no op. The target is held by reference and must outlive this object.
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
    // Recorded with its own copy of the pixels and before the target answers, so a picture the
    // target refuses is still part of the replay.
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

// ---- The floor: the recording replayed into a QPdfWriter.

inline QColor colourOf(int index) {
  const std::uint32_t rgb = paletteColour(index);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Everything the painter needs, prepared before the clock runs.
struct PreparedDrawing {
  const std::vector<Op>* ops = nullptr;
  int dpi = 600;
  std::map<int, QFont> fonts;
  std::map<int, int> ascents;
  // One entry per Text op in recorded order, and likewise one image per Image op; replayIntoPdf
  // counts through both instead of looking anything up.
  std::vector<QString> texts;
  std::vector<QImage> images;
};

inline PreparedDrawing prepareDrawing(const std::vector<Op>& ops, int dpi) {
  PreparedDrawing prepared;
  prepared.ops = &ops;
  prepared.dpi = dpi;
  QFont standard(QStringLiteral("Liberation Mono"));
  // Twelve points in device pixels: at 600 dpi this is 12 * 600 / 72 = 100. The font is filed
  // under handle 0, so selecting 0 works without a Font op.
  standard.setPixelSize(12 * dpi / 72);
  prepared.fonts[0] = standard;
  for (const Op& op : ops) {
    if (op.kind == Op::Font) {
      const QString face = toQString(op.font.face).toUpper();
      QFont font(face.startsWith(QStringLiteral("ARIAL"))   ? QStringLiteral("Liberation Sans")
                 : face.startsWith(QStringLiteral("TIMES")) ? QStringLiteral("Liberation Serif")
                                                            : QStringLiteral("Liberation Mono"));
      // The requested height is scaled by 8/9 in whole numbers, so 100 becomes 88. The lower bound
      // matters for a height of 1, which would come out as 0, a pixel size QFont does not accept.
      font.setPixelSize(std::max(1, op.font.height * 8 / 9));
      font.setWeight(static_cast<QFont::Weight>(op.font.weight));
      font.setItalic(op.font.italic);
      font.setUnderline(op.font.underline);
      prepared.fonts[op.a] = font;
    } else if (op.kind == Op::Text) {
      prepared.texts.push_back(toQString(op.text));
    } else if (op.kind == Op::Image) {
      QImage image(op.image.width, op.image.height, QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          image.setPixel(x, y, 0xFF000000u | op.image.pixels[static_cast<std::size_t>(y * image.width() + x)]);
      prepared.images.push_back(image);
    }
  }
  for (const auto& [handle, font] : prepared.fonts) prepared.ascents[handle] = QFontMetrics(font).ascent();
  return prepared;
}

// Draws the recording into a PDF file at `path`; the pages drawn.
inline int replayIntoPdf(PreparedDrawing& prepared, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(1);
  QPdfWriter writer(&file);
  // With the recording's dpi one recorded unit is one pixel of the writer, and zero margins put
  // the origin at the corner of the sheet. Both have to be set before the painter begins.
  writer.setResolution(prepared.dpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  QColor textColour = Qt::black;
  int ascent = prepared.ascents[0];
  std::size_t text = 0;
  std::size_t image = 0;
  bool pageOpen = true;
  int pages = 0;
  for (const Op& op : *prepared.ops) {
    // QPdfWriter starts with its first page open, so a new one is begun only when something
    // follows a finished page. A recording that ends with EndPage thus leaves no blank sheet, and
    // font ops alone do not open one.
    if (!pageOpen && op.kind != Op::EndPage && op.kind != Op::Font && op.kind != Op::Select) {
      writer.newPage();
      pageOpen = true;
    }
    switch (op.kind) {
    case Op::Font: break;
    case Op::Select:
      painter.setFont(prepared.fonts[op.a]);
      ascent = prepared.ascents[op.a];
      break;
    case Op::Text: {
      // QPainter writes text in the pen's colour, so the line pen is put aside and restored, or
      // later lines would take on the text colour. The recorded y is the top of the text while
      // drawText wants the baseline, hence the added ascent: y 200 with an ascent of 80 draws at
      // 280.
      const QPen pen = painter.pen();
      painter.setPen(textColour);
      painter.drawText(op.a, op.b + ascent, prepared.texts[text++]);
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
    // A QRect made from two points includes both corners, so the far one is moved in by 1: 10 to
    // 30 gives a width of 20. Ellipses follow the same rule.
    case Op::Rect: painter.drawRect(QRect(QPoint(op.a, op.b), QPoint(op.c - 1, op.d - 1))); break;
    case Op::Ellipse: painter.drawEllipse(QRect(QPoint(op.a, op.b), QPoint(op.c - 1, op.d - 1))); break;
    case Op::Image: painter.drawImage(QRect(op.a, op.b, op.c, op.d), prepared.images[image++]); break;
    case Op::EndPage:
      pageOpen = false;
      ++pages;
      break;
    }
  }
  // Ending the painter completes the PDF; only then may commit give the temporary file its final
  // name.
  painter.end();
  if (!file.commit()) std::exit(1);
  return pages;
}

// ---- One side of a benchmark in a child process of its own.

struct ChildResult {
  double seconds = 0;    // wall-clock time of the work
  double cpuSeconds = 0; // user + system time of the work
  int pages = 0;
  long peakKilobytes = 0; // of the whole child, its preparation included
};

inline double cpuSecondsSoFar() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `prepare` (untimed) and then `side` (which returns the pages it printed) in a child
// process and reads the time and pages of `side` and the child's peak memory, so that
// each side's peak is its own.
inline ChildResult inChild(const std::function<int()>& side, const std::function<void()>& prepare = {}) {
  int channel[2];
  if (::pipe(channel) != 0) std::exit(1);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (prepare) prepare();
    const double cpuBefore = cpuSecondsSoFar();
    const auto start = std::chrono::steady_clock::now();
    ChildResult result;
    result.pages = side();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds = cpuSecondsSoFar() - cpuBefore;
    // The struct crosses the pipe as raw bytes, so it must stay free of pointers and owning
    // members. _exit leaves out exit handlers and the flushing of stdio buffers, which could
    // otherwise print the parent's pending output a second time.
    if (::write(channel[1], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) ::_exit(1);
    ::_exit(0);
  }
  ::close(channel[1]);
  ChildResult result;
  // The parent has closed its write end by now, so a child that dies early gives end of file here
  // instead of blocking the read. A failed fork ends here too.
  if (::read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) {
    std::fprintf(stderr, "a benchmark child failed\n");
    std::exit(1);
  }
  ::close(channel[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  result.peakKilobytes = usage.ru_maxrss;
  return result;
}

inline void printSide(const char* what, const ChildResult& r) {
  std::printf("  %-40s %8.1f %8.2f %9.2f %10ld\n", what, r.pages / r.seconds, r.seconds, r.cpuSeconds, r.peakKilobytes);
}

inline void printComparison(const ChildResult& ours, const ChildResult& floor) {
  // Values above 1 mean our side needed more than the floor: 3 s against 2 s prints 1.50x.
  std::printf("  against the floor: %.2fx wall time, %.2fx CPU time, %.2fx peak memory\n", ours.seconds / floor.seconds,
              ours.cpuSeconds / floor.cpuSeconds, static_cast<double>(ours.peakKilobytes) / floor.peakKilobytes);
}

// Starts the offscreen GUI application the Qt print devices need; Qt's warnings stay quiet.
inline void quietQtMessages() {
  // The handler holds for the whole process and drops debug, info and warning messages; critical
  // and fatal ones still reach stderr.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
}

} // namespace bilvano::bench
