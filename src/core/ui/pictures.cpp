/*
 * Renders the named SVG resources into pixmaps once, in the constructor, and afterwards only looks
 * them up. A failed render is stored as a null pixmap, so callers see the same result as for an
 * unknown name.
 */
#include "core/ui/pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "core/toolbar_buttons.h"

namespace bilvano {

Pictures::Pictures(qreal devicePixelRatio) {
  for (const std::string& name : allPictureNames())
    pictures_[name] = render(resourcePath(name), devicePixelRatio);
}

QPixmap Pictures::picture(const std::string& name) const {
  const auto found = pictures_.find(name);
  return found == pictures_.end() ? QPixmap() : found->second;
}

QString Pictures::resourcePath(const std::string& name) {
  return QStringLiteral(":/pictures/") + QString::fromStdString(name) + QStringLiteral(".svg");
}

QPixmap Pictures::render(const QString& path, qreal devicePixelRatio) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return QPixmap();
  const QSize size = renderer.defaultSize();
  if (size.isEmpty()) return QPixmap();
  // Rounded up so that no fraction of a pixel is cut off: 32 units at ratio 1.3 give 41.6, hence
  // 42 pixels.
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                     static_cast<int>(std::ceil(size.height() * devicePixelRatio))),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is converted.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
  }
  image.setDevicePixelRatio(devicePixelRatio);
  return QPixmap::fromImage(image);
}

} // namespace bilvano
