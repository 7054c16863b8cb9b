/*
 * Renders a line or pie chart into a memory image and saves it as a PNG file. Both public methods
 * start the Qt application and hand their drawing to writePicture(), which returns an empty string
 * on success and a German message otherwise.
 */
#include "stats/ui/chart_png.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <functional>

#include "platform/qt/qt_render_targets.h"
#include "stats/ui/chart_drawing.h"

namespace bilvano {
namespace {

// Draws on a picture of the size and replaces the file whole.
std::string writePicture(int width, int height, const std::string& utf8Path,
                         const std::function<void(QPainter&, const QSize&)>& draw) {
  // A new QImage holds undefined pixels; both chart drawings begin by filling the whole area
  // white.
  QImage picture(width, height, QImage::Format_RGB32);
  {
    // The inner block ends the painter before the picture is encoded.
    QPainter painter(&picture);
    draw(painter, picture.size());
  }
  const QString path = QFile::decodeName(utf8Path.c_str());
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    QImageWriter writer(&file, "png");
    // A failed write skips commit(), so the temporary data is dropped and an existing file at the
    // path stays as it was.
    if (writer.write(picture) && file.commit()) return {};
  }
  return ("Das Bild " + path + " wurde nicht geschrieben: " + file.errorString()).toStdString();
}

} // namespace

std::string QtChartPictures::writeLineChart(const std::optional<LineData>& data, int width, int height,
                                            const std::string& utf8Path) {
  // Laying out the chart's text needs a running QGuiApplication, so this comes before the drawing.
  targets_.ensureApplication();
  return writePicture(width, height, utf8Path,
                      [&](QPainter& painter, const QSize& size) { drawLineChart(painter, size, data); });
}

std::string QtChartPictures::writePieChart(const PieChart& chart, int width, int height,
                                           const std::string& utf8Path) {
  targets_.ensureApplication();
  return writePicture(width, height, utf8Path,
                      [&](QPainter& painter, const QSize& size) { drawPieChart(painter, size, chart); });
}

} // namespace bilvano
