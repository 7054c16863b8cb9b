#pragma once
// The painting half of every Qt print device: fonts made to measure, text, pens, lines,
// boxes, ellipses and stretched pictures through one QPainter, and the page rhythm of a
// print job (start, eject, end, abort). The concrete devices only say where the pages go:
// a printer or PDF file (qt_printer_device.h) or page images (qt_image_device.h).
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSize>
#include <QString>

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "platform/print_device.h"

class QPaintDevice;

namespace bilvano {

class QtPainterDevice : public PrintDevice {
public:
  ~QtPainterDevice() override;
  QtPainterDevice(const QtPainterDevice&) = delete;
  QtPainterDevice& operator=(const QtPainterDevice&) = delete;

  int pageWidth() const override { return pagePixels_.width(); }
  int pageHeight() const override { return pagePixels_.height(); }
  int pixelsPerInchX() const override { return dpiX_; }
  int pixelsPerInchY() const override { return dpiY_; }

  FontMetrics defaultFontMetrics() const override { return fonts_.at(0).metrics; }
  FontHandle createFont(const FontRequest& request) override;
  void selectFont(FontHandle font) override;
  void deleteFont(FontHandle font) override;
  FontMetrics selectedFontMetrics() const override { return selected_.metrics; }

  int textWidth(std::string_view cp1252Text) const override;
  void drawText(int x, int y, std::string_view cp1252Text) override;

  void setTextColour(int colourIndex) override;
  void setPen(PenStyle style, int width, int colourIndex) override;
  void setTransparentBackground(bool transparent) override;

  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRectangle(int x1, int y1, int x2, int y2) override;
  void drawEllipse(int left, int top, int right, int bottom) override;
  bool drawImage(const RgbImage& image, int x, int y, int width, int height) override;

  bool startJob(std::string_view cp1252Name) final;
  bool endPage() final;
  void endJob() final;
  void abortJob() final;

  bool jobRunning() const { return job_ != Job::None; }
  // The family a face name of a form is drawn with here: the face itself when it is
  // installed, its metric-compatible Liberation twin for the classic Windows faces, and
  // otherwise Liberation Mono for a fixed-pitch request or Liberation Sans.
  static QString familyFor(const QString& face, bool fixedPitch);

protected:
  // pagePixels: the printable page in device pixels; dpiX/dpiY: its resolution.
  QtPainterDevice(QSize pagePixels, int dpiX, int dpiY);

  // Where the pages go. beginJob opens the job and begins its first page on `painter`
  // (false when the job cannot start). nextPage begins a further page after an ejected
  // one, finishPage says whether the page just completed was taken, finishJob completes
  // the job (false when its output could not be completed), cancelJob throws it away.
  // The painter's state is set again by this class after beginJob and nextPage.
  virtual bool beginJob(QPainter& painter, const QString& name) = 0;
  virtual bool nextPage(QPainter& painter) = 0;
  virtual bool finishPage(QPainter& painter) = 0;
  virtual bool finishJob(QPainter& painter) = 0;
  virtual void cancelJob(QPainter& painter) = 0;

  // Output pixels per device pixel: below 1 when the device draws as a printer of higher
  // resolution into a smaller picture.
  virtual double outputScale() const { return 1.0; }

  // Whether the last finished job completed its output (endJob has no result of its own).
  bool lastJobCompleted() const { return lastJobCompleted_; }

private:
  struct Font {
    QFont font;           // sized in points at this device's resolution
    double stretch = 1.0; // horizontal scale that gives the requested average width
    int escapement = 0;   // tenths of a degree, counter-clockwise
    double ascent = 0.0;  // unstretched, device pixels
    FontMetrics metrics;
    QString widthKey;     // the font and its stretch, naming its measured widths
  };
  // Proportions of a family at an em of 1 pixel.
  struct Proportions {
    double cellHeight = 0.0; // ascent + descent
    double ascent = 0.0;
    double leading = 0.0;
    double averageWidth = 0.0;
  };
  enum class Job { None, PageOpen, PageEjected };

  const Proportions& proportionsOf(const QFont& font);
  // The font of a request; false when it cannot be made on this device.
  bool makeFont(const FontRequest& request, Font& made);
  QString text(std::string_view cp1252Text) const;
  // Makes sure a page is open for drawing (a page after an eject begins at the first
  // drawing); false outside a job.
  bool pageReady();
  void applyState();
  void applyPen();

  QSize pagePixels_;
  int dpiX_;
  int dpiY_;
  QImage metricsDevice_; // 1x1 at the device's resolution, for measuring text
  QPainter painter_;
  Job job_ = Job::None;
  // The pictures drawn lately, converted once: the same picture on every page of a job is
  // then one image to the PDF writer, which stores it once instead of on every page.
  struct Picture {
    RgbImage source;
    QImage image;
  };
  std::vector<Picture> pictures_;
  const QImage& pictureOf(const RgbImage& image);
  bool pagesAccepted_ = true;
  bool lastJobCompleted_ = false;

  std::map<FontHandle, Font> fonts_; // 0: the device default font
  // Fonts made before, by their request: a form asks for the same few fonts on every line
  // of every page.
  using RequestKey = std::tuple<std::string, int, int, int, int, bool, bool, bool>;
  std::map<RequestKey, Font> made_;
  FontHandle nextHandle_ = 1;
  Font selected_;
  QHash<QString, Proportions> proportions_;
  // Widths measured before: a form prints the same captions on every page.
  mutable QHash<QString, int> widths_;

  QColor textColour_ = Qt::black;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  QColor penColour_ = Qt::black;
  bool transparent_ = false;
};

} // namespace bilvano
