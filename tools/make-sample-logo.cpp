// Draws the logo of the sample company, Berger Büroausstattung GmbH in Bonn:
// data/sample/Firmenlogo.bmp (400 x 150, 24-bit BMP) for the main window and, when a
// second file is named, data/sample/LOGO.BMP (360 x 120) for the company's printed
// documents: the same logo without its frame, at the right of the forms' logo box.
//
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC tools/make-sample-logo.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/make-sample-logo
//   QT_QPA_PLATFORM=offscreen /tmp/make-sample-logo data/sample/Firmenlogo.bmp data/sample/LOGO.BMP
//
// The faces are the Liberation family (fonts-liberation), so the picture comes out the
// same on every machine that builds it.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "Aufruf: make-sample-logo ZIELDATEI.bmp [FORMULARLOGO.BMP]\n");
    return 2;
  }

  const QColor navy(22, 54, 99);
  const QColor gold(201, 138, 28);
  const QColor grey(88, 92, 99);

  QImage logo(400, 150, QImage::Format_RGB888);
  logo.fill(Qt::white);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);


  // The emblem: a navy disc with a gold ring and a white "B".
  const QRectF disc(24, 27, 96, 96);
  painter.setPen(Qt::NoPen);
  painter.setBrush(navy);
  painter.drawEllipse(disc);
  painter.setPen(QPen(gold, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(disc.adjusted(7, 7, -7, -7));
  QFont emblem(QStringLiteral("Liberation Serif"));
  emblem.setPixelSize(54);
  emblem.setBold(true);
  painter.setFont(emblem);
  painter.setPen(Qt::white);
  painter.drawText(disc.adjusted(0, 2, 0, 0), Qt::AlignCenter, QStringLiteral("B"));

  // The name in two lines, a gold rule and the line of business.
  QFont name(QStringLiteral("Liberation Sans"));
  name.setPixelSize(40);
  name.setBold(true);
  painter.setFont(name);
  painter.setPen(navy);
  painter.drawText(QPointF(140, 66), QStringLiteral("Berger"));

  QFont rest(QStringLiteral("Liberation Sans"));
  rest.setPixelSize(20);
  painter.setFont(rest);
  const QString restText = QStringLiteral("Büroausstattung GmbH");
  painter.drawText(QPointF(141, 91), restText);

  painter.setPen(Qt::NoPen);
  painter.setBrush(gold);
  painter.drawRect(QRectF(141, 100, QFontMetricsF(rest).horizontalAdvance(restText) - 1, 3));

  QFont trade(QStringLiteral("Liberation Sans"));
  trade.setPixelSize(13);
  painter.setFont(trade);
  painter.setPen(grey);
  painter.drawText(QPointF(141, 122), QStringLiteral("Bürobedarf · Möbel · Einrichtung"));
  painter.end();

  // On paper the logo stands without a frame, scaled to the forms' 3 : 1 logo box and
  // pushed to its right edge, where the address block ends.
  if (argc == 3) {
    QImage forms(360, 120, QImage::Format_RGB888);
    forms.fill(Qt::white);
    QPainter onPaper(&forms);
    onPaper.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage scaled = logo.scaledToHeight(120, Qt::SmoothTransformation);
    onPaper.drawImage(QPointF(360 - scaled.width(), 0), scaled);
    onPaper.end();
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "bmp");
    if (!writer.write(forms)) {
      std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
      return 1;
    }
  }

  // In the window a fine frame lets the white card stand apart from a light-grey window.
  QPainter framing(&logo);
  framing.setRenderHint(QPainter::Antialiasing);
  framing.setPen(QPen(QColor(170, 174, 180), 1));
  framing.drawRect(QRectF(0.5, 0.5, 399, 149));
  framing.end();
  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "bmp");
  if (!writer.write(logo)) {
    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
