// Draws the installer's title picture: data/setup/VIZIROV.BMP (220 x 300, 24-bit BMP),
// shown on setzling's title screen beside the title. tools/make-distribution puts it on
// the medium compressed as VIZIROV.BM_.
//
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC tools/make-title-picture.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/make-title-picture
//   QT_QPA_PLATFORM=offscreen /tmp/make-title-picture data/setup/VIZIROV.BMP
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make-title-picture ZIELDATEI.bmp\n");
    return 2;
  }
  const QColor paper(250, 250, 246);
  const QColor ink(38, 50, 56);
  const QColor teal(14, 98, 112);
  const QColor orange(232, 131, 36);
  const QColor grey(150, 158, 164);

  QImage picture(220, 300, QImage::Format_RGB888);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 300);
  sky.setColorAt(0, QColor(200, 216, 236));
  sky.setColorAt(1, QColor(120, 150, 196));
  painter.fillRect(picture.rect(), sky);

  // A stack of three invoices, the front one with its lines, a total and a stamp.
  for (int i = 2; i >= 0; --i) {
    const QRectF sheet(34 + i * 10, 30 + i * 8, 140, 200);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(i == 0 ? paper : paper.darker(108 + i * 6));
    painter.drawRect(sheet);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(teal);
  painter.drawRect(QRectF(46, 44, 40, 14));
  QFont heading(QStringLiteral("Liberation Sans"));
  heading.setPixelSize(12);
  heading.setBold(true);
  painter.setFont(heading);
  painter.setPen(ink);
  painter.drawText(QPointF(94, 56), QStringLiteral("RECHNUNG"));
  painter.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap));
  for (int row = 0; row < 7; ++row) {
    const int y = 80 + row * 16;
    painter.drawLine(QPointF(48, y), QPointF(128 - (row % 3) * 14, y));
    painter.drawLine(QPointF(140, y), QPointF(160, y));
  }
  painter.setPen(QPen(ink, 2));
  painter.drawLine(QPointF(120, 196), QPointF(162, 196));
  painter.setPen(QPen(orange, 3));
  painter.drawEllipse(QRectF(56, 180, 44, 36));
  painter.setFont(heading);
  painter.drawText(QRectF(56, 180, 44, 36), Qt::AlignCenter, QStringLiteral("OK"));

  QFont name(QStringLiteral("Liberation Sans"));
  name.setPixelSize(30);
  name.setBold(true);
  name.setItalic(true);
  painter.setFont(name);
  painter.setPen(ink);
  painter.drawText(QRectF(0, 244, 220, 40), Qt::AlignCenter, QStringLiteral("ZAV"));
  painter.end();

  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "bmp");
  if (!writer.write(picture)) {
    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
