#pragma once
// Print pages as images: the preview window shows them, bilvano-cli writes them as PNG
// files. A page begins white; pages that are ejected are kept in order, or handed to a
// sink one by one, so that a long job need not hold all of them.
#include <QImage>
#include <QSizeF>

#include <functional>
#include <vector>

#include "platform/qt/qt_painter_device.h"

namespace bilvano {

class QtImageDevice : public QtPainterDevice {
public:
  // Pages of `pageMillimetres` (A4 portrait unless told) as images of `dpi` pixels per
  // inch, in `format` (a 16-bit format halves the memory a long preview holds).
  // logicalDpi is the resolution the device reports to the renderer (0: the same as the
  // images): a preview or a PNG page made with the printer's resolution is drawn as the
  // printer would draw it, fonts, line breaks, page breaks and pen widths alike, and only
  // then reduced to the picture's size.
  explicit QtImageDevice(int dpi, int logicalDpi = 0, QImage::Format format = QImage::Format_RGB32,
                         QSizeF pageMillimetres = QSizeF(210.0, 297.0));
  ~QtImageDevice() override;

  // The pages of the last job, first page first. A new job begins with none.
  const std::vector<QImage>& pages() const { return pages_; }
  std::vector<QImage> takePages() { return std::move(pages_); }

  // From now on every finished page goes to the sink (with its number, from 1) instead of
  // being kept; what the sink answers is whether the page was accepted.
  using PageSink = std::function<bool(const QImage& page, int number)>;
  void setPageSink(PageSink sink) { sink_ = std::move(sink); }

protected:
  bool beginJob(QPainter& painter, const QString& name) override;
  bool nextPage(QPainter& painter) override;
  bool finishPage(QPainter& painter) override;
  bool finishJob(QPainter& painter) override;
  void cancelJob(QPainter& painter) override;
  double outputScale() const override { return scale_; }

private:
  bool beginPage(QPainter& painter);

  int dpi_;
  QImage::Format format_;
  double scale_; // image pixels per device pixel
  QSize imagePixels_;
  QImage page_;
  int pageNumber_ = 0;
  std::vector<QImage> pages_;
  PageSink sink_;
};

} // namespace bilvano
