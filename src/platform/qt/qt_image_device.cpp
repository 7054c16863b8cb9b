#include "platform/qt/qt_image_device.h"

#include <cmath>

namespace bilvano {
namespace {

QSize pixelsOf(QSizeF millimetres, int dpi) {
  return QSize(qRound(millimetres.width() * dpi / 25.4), qRound(millimetres.height() * dpi / 25.4));
}

void setResolution(QImage& image, int dpi) {
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
}

} // namespace

QtImageDevice::QtImageDevice(int dpi, int logicalDpi, QImage::Format format, QSizeF pageMillimetres)
    : QtPainterDevice(pixelsOf(pageMillimetres, logicalDpi > 0 ? logicalDpi : dpi), logicalDpi > 0 ? logicalDpi : dpi,
                      logicalDpi > 0 ? logicalDpi : dpi),
      dpi_(dpi), format_(format), scale_(static_cast<double>(dpi) / pixelsPerInchX()),
      imagePixels_(pixelsOf(pageMillimetres, dpi)) {}

QtImageDevice::~QtImageDevice() { abortJob(); }

bool QtImageDevice::beginPage(QPainter& painter) {
  page_ = QImage(imagePixels_, format_);
  if (page_.isNull()) return false;
  // While it is drawn the page claims the device's resolution, so that fonts in points
  // come out at the device's pixel sizes and are reduced with everything else.
  setResolution(page_, pixelsPerInchX());
  page_.fill(Qt::white);
  ++pageNumber_;
  if (!painter.begin(&page_)) return false;
  if (scale_ != 1.0) painter.scale(scale_, scale_);
  return true;
}

bool QtImageDevice::beginJob(QPainter& painter, const QString&) {
  pages_.clear();
  pageNumber_ = 0;
  return beginPage(painter);
}

bool QtImageDevice::nextPage(QPainter& painter) { return beginPage(painter); }

bool QtImageDevice::finishPage(QPainter& painter) {
  painter.end();
  setResolution(page_, dpi_);
  if (sink_) {
    const bool accepted = sink_(page_, pageNumber_);
    page_ = QImage();
    return accepted;
  }
  pages_.push_back(std::move(page_));
  page_ = QImage();
  return true;
}

bool QtImageDevice::finishJob(QPainter& painter) {
  // A page drawn on but never ejected is kept all the same, as on paper.
  if (painter.isActive()) return finishPage(painter);
  return true;
}

void QtImageDevice::cancelJob(QPainter& painter) {
  if (painter.isActive()) painter.end();
  page_ = QImage();
}

} // namespace bilvano
