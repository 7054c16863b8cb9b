// Draws the stand-in logo of the shipped sample forms: data/shipped/LOGO.BMP (360 x 120,
// 24-bit BMP). A company puts its own LOGO.BMP in its place.
//
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC tools/make-form-logo.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/make-form-logo
//   QT_QPA_PLATFORM=offscreen /tmp/make-form-logo data/shipped/LOGO.BMP
//
// The faces are the Liberation family (fonts-liberation), so the picture comes out the
// same on every machine that builds it.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make-form-logo ZIELDATEI.bmp\n");
    return 2;
  }

  const QColor teal(14, 98, 112);
  const QColor orange(232, 131, 36);
  const QColor slate(38, 50, 56);
  const QColor grey(120, 128, 134);

  QImage logo(360, 120, QImage::Format_RGB888);
  logo.fill(Qt::white);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // The emblem: a teal tile with three white lines of a page and an orange dot.
  const QRectF tile(12, 12, 96, 96);
  painter.setPen(Qt::NoPen);
  painter.setBrush(teal);
  painter.drawRoundedRect(tile, 18, 18);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(30, 34, 60, 10), 5, 5);
  painter.drawRoundedRect(QRectF(30, 55, 44, 10), 5, 5);
  painter.drawRoundedRect(QRectF(30, 76, 28, 10), 5, 5);
  painter.setBrush(orange);
  painter.drawEllipse(QRectF(68, 70, 22, 22));

  QFont name(QStringLiteral("Liberation Sans"));
  name.setPixelSize(44);
  name.setBold(true);
  painter.setFont(name);
  painter.setPen(slate);
  painter.drawText(QPointF(126, 66), QStringLiteral("Ihr Logo"));

  painter.setPen(Qt::NoPen);
  painter.setBrush(orange);
  painter.drawRect(QRectF(127, 78, 190, 4));

  QFont note(QStringLiteral("Liberation Sans"));
  note.setPixelSize(16);
  painter.setFont(note);
  painter.setPen(grey);
  painter.drawText(QPointF(127, 104), QStringLiteral("Datei LOGO.BMP ersetzen"));
  painter.end();

  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "bmp");
  if (!writer.write(logo)) {
    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
