// The Qt print devices as the page renderer uses them: fonts made to measure, text,
// lines, boxes, ellipses and pictures where they are asked for (read back from page
// images), the page rhythm of a job, and PDF files checked with pdftotext and pdfinfo.
#include <QFile>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "base/cp1252.h"
#include "platform/qt/qt_image_device.h"
#include "platform/qt/qt_printer_device.h"

namespace bilvano {
namespace {

// The cut is at half grey, so softened glyph edges count only where they are mostly dark. Strong
// colours count as ink as well: pure red has a qGray of 87 and pure blue of 39.
bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

// The ink pixels of a page inside a rectangle (inclusive).
int inkIn(const QImage& page, QRect area) {
  int ink = 0;
  // Clipping keeps pixel() inside the image. An area wholly off the page becomes empty, its bottom
  // lies above its top, and the count is 0.
  area = area.intersected(page.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ink += isInk(page.pixel(x, y));
  return ink;
}

// The smallest rectangle around all ink of a page.
QRect inkBounds(const QImage& page) {
  // A null rectangle united with another gives the other, so the first ink pixel starts the
  // bounds. A blank page returns the null QRect(), which jobEjectsPagesAndKeepsThem compares
  // against.
  QRect bounds;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (isInk(page.pixel(x, y))) bounds = bounds.united(QRect(x, y, 1, 1));
  return bounds;
}

// One page drawn by `draw` on a fresh image device of `dpi`.
QImage drawPage(int dpi, const std::function<void(PrintDevice&)>& draw) {
  // The device lives only inside this function. The returned QImage stays valid because it shares
  // its pixel data, but text widths and font metrics have to be read within `draw`.
  QtImageDevice device(dpi);
  device.startJob("Test");
  draw(device);
  // The page reaches pages() only when it is ended, so this must come before the return below
  // looks for it.
  device.endPage();
  device.endJob();
  return device.pages().empty() ? QImage() : device.pages().front();
}

// The exit code is not looked at. A tool that cannot be started gives an empty string, on which
// the callers' contains() checks fail.
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Each slot makes its own devices and files, so the slots can run singly or in any order. Expected
// pixel values are worked out from the resolution, and a change of rounding in the devices shows
// up here first.
class PrintDevicesTest : public QObject {
  Q_OBJECT

private slots:
  // Twelve points are dpi / 6 pixels to the em. At 96 dpi that is 16, so the cell is 18.12,
  // rounded to 18, and the average width 9.6, rounded to 10. At 300 dpi the em is 50, giving 56.64
  // and 30; at 600 dpi it is 100, giving 113.28 and 60.
  void defaultFontIsCourierTwelvePoints_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("height");   // Courier New 12 pt: cell 1.1328 em
    QTest::addColumn<int>("average");  // 0.6 em
    QTest::newRow("96 dpi") << 96 << 18 << 10;
    QTest::newRow("300 dpi") << 300 << 57 << 30;
    QTest::newRow("600 dpi") << 600 << 113 << 60;
  }
  void defaultFontIsCourierTwelvePoints() {
    QFETCH(int, dpi);
    QFETCH(int, height);
    QFETCH(int, average);
    QtImageDevice device(dpi);
    const FontMetrics metrics = device.defaultFontMetrics();
    QCOMPARE(metrics.height, height);
    QCOMPARE(metrics.averageCharWidth, average);
    QCOMPARE(metrics.externalLeading, 0);
    // Integer bounds: for a height of 18 the ascent must lie between 13 and 17.
    QVERIFY(metrics.ascent > metrics.height * 2 / 3 && metrics.ascent < metrics.height);
    // A fixed-pitch face: every character as wide as the average.
    QCOMPARE(device.textWidth("iiiiiiiiii"), 10 * average);
    // Widths add up from the rounded character width. At 96 dpi ten characters take 100 pixels,
    // not the 96 that ten times 9.6 would give.
    QCOMPARE(device.textWidth("MMMMMMMMMM"), 10 * average);
    // The page is A4. At 300 dpi it measures 2480 by 3508 pixels.
    QCOMPARE(device.pageWidth(), qRound(210.0 * dpi / 25.4));
    QCOMPARE(device.pageHeight(), qRound(297.0 * dpi / 25.4));
    QCOMPARE(device.pixelsPerInchY(), dpi);
  }

  void classicFacesHaveTheirMetricTwins() {
    const QString mono = QtPainterDevice::familyFor(QStringLiteral("Courier New"), true);
    // QFontInfo reports the font Qt really picks, so this fails when the returned family is not
    // installed and a proportional one takes its place.
    QVERIFY(QFontInfo(QFont(mono)).fixedPitch());
    // The expectation depends on the machine: Arial where it is installed, Liberation Sans
    // elsewhere. The request is in capitals and asks for fixed pitch, so a known name has to win
    // over the pitch and be matched without regard to case.
    QCOMPARE(QtPainterDevice::familyFor(QStringLiteral("ARIAL"), true),
             QFontInfo(QFont(QStringLiteral("Arial"))).family().contains(QStringLiteral("Arial"))
                 ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans"));
    // An unknown face falls back by its pitch request.
    QCOMPARE(QtPainterDevice::familyFor(QStringLiteral("GIBTESNICHT"), true), QStringLiteral("Liberation Mono"));
    QCOMPARE(QtPainterDevice::familyFor(QStringLiteral("GIBTESNICHT"), false), QStringLiteral("Liberation Sans"));
  }

  // The same request is used twice, first without a width and then with one of 60 pixels, twice
  // the 30 of the default font at 300 dpi. Height must stay the same while only the width is
  // stretched.
  void fontIsMadeToCellHeightAndAverageWidth() {
    QtImageDevice device(300);
    FontRequest request;
    request.face = "ARIAL";
    request.height = 100;
    const FontHandle natural = device.createFont(request);
    request.width = 2 * device.defaultFontMetrics().averageCharWidth;
    const FontHandle wide = device.createFont(request);
    // Handle 0 means that no font was made, so both handles must be non-zero as well as different.
    QVERIFY(natural != 0 && wide != 0 && natural != wide);

    device.selectFont(natural);
    QCOMPARE(device.selectedFontMetrics().height, 100);
    const int naturalWidth = device.textWidth("Rechnung");
    QVERIFY(device.textWidth("iiii") < device.textWidth("MMMM")); // proportional
    // Arial's average: the weighted lower-case width, 0.441 em.
    QVERIFY(qAbs(device.selectedFontMetrics().averageCharWidth - qRound(0.441 * 100 / 1.117)) <= 1);

    // The factor needs the natural average, so it has to be read before the wide font is selected.
    // With an average of 39 it is about 1.54. The two pixels allowed below take up rounding in the
    // text widths.
    const double stretch = 60.0 / device.selectedFontMetrics().averageCharWidth;
    device.selectFont(wide);
    QCOMPARE(device.selectedFontMetrics().averageCharWidth, 60);
    QCOMPARE(device.selectedFontMetrics().height, 100);
    QVERIFY(qAbs(device.textWidth("Rechnung") - naturalWidth * stretch) <= 2);

    device.deleteFont(wide); // the selected font stays usable
    QCOMPARE(device.selectedFontMetrics().averageCharWidth, 60);
    // As a selection, handle 0 brings back the default font.
    device.selectFont(0);
    QCOMPARE(device.selectedFontMetrics().height, device.defaultFontMetrics().height);

    // A cell height beyond what the device can make is refused with handle 0 instead of being cut
    // down to a smaller font.
    FontRequest huge;
    huge.face = "Courier New";
    huge.height = 40000;
    QCOMPARE(device.createFont(huge), 0);
  }

  void textStandsInItsCellAtTheTopLeft() {
    int width = 0;
    int height = 0;
    // Width and height are fetched inside the callback, while the device that drew the text still
    // exists.
    const QImage page = drawPage(300, [&](PrintDevice& device) {
      device.setTransparentBackground(true);
      device.drawText(200, 300, "HHHHH");
      width = device.textWidth("HHHHH");
      height = device.defaultFontMetrics().height;
    });
    const QRect ink = inkBounds(page);
    QVERIFY2(!ink.isEmpty(), "nothing drawn");
    // At 300 dpi the cell of five characters is 150 by 57 pixels, so all ink must lie in x 200 to
    // 349 and y 300 to 356.
    QVERIFY(QRect(200, 300, width, height).contains(ink));
    // Capital letters stand on the baseline and reach near the top of the cell.
    QVERIFY(ink.top() < 300 + height / 3);
    // Together with the check above this rules out text drawn too small or squeezed into one part
    // of the cell: ink starts above y 319, goes below 328, and spans from left of x 230 to right
    // of 320.
    QVERIFY(ink.bottom() > 300 + height / 2);
    QVERIFY(ink.left() < 200 + width / 5 && ink.right() > 200 + width * 4 / 5);
  }

  void boldItalicUnderlineAndRotation() {
    QtImageDevice device(300);
    FontRequest request;
    request.face = "Courier New";
    request.height = 60;
    const FontHandle plain = device.createFont(request);
    // One request is changed step by step, and each handle keeps the values it was created with.
    // The weight goes back to 400 and the underline is switched off again, so that every font
    // differs from the plain one in a single property.
    request.weight = 700;
    const FontHandle bold = device.createFont(request);
    request.weight = 400;
    request.underline = true;
    const FontHandle underlined = device.createFont(request);
    request.underline = false;
    // The angle is given in tenths of a degree.
    request.escapement = 900; // a quarter turn counter-clockwise: the text runs upwards
    const FontHandle upwards = device.createFont(request);

    device.startJob("Test");
    device.selectFont(plain);
    device.drawText(100, 100, "HHHHHH");
    device.selectFont(bold);
    device.drawText(100, 300, "HHHHHH");
    device.selectFont(underlined);
    device.drawText(100, 500, "      ");
    device.selectFont(upwards);
    device.drawText(1000, 1500, "HHHHHH");
    // textWidth() measures with the selected font, so this is the length of the rotated run along
    // its own direction.
    const int length = device.textWidth("HHHHHH");
    device.endPage();
    device.endJob();
    const QImage& page = device.pages().front();

    // The samples stand 200 pixels apart and their cells are 60 high, so each strip holds the ink
    // of one sample only.
    const int plainInk = inkIn(page, QRect(100, 100, 400, 60));
    // Bold must carry over a quarter more ink than plain; a face that is merely selected but not
    // drawn bolder would fail.
    const int boldInk = inkIn(page, QRect(100, 300, 400, 60));
    QVERIFY2(boldInk > plainInk * 5 / 4, qPrintable(QStringLiteral("%1 %2").arg(plainInk).arg(boldInk)));
    // Blanks underlined: a line and nothing else.
    const QRect underline = inkBounds(page.copy(QRect(100, 500, 400, 60)));
    // The few pixels of slack allow for the ends of the line; its thickness may reach 6 pixels of
    // the 60-pixel cell.
    QVERIFY(!underline.isEmpty() && underline.height() <= 6 && underline.width() >= length - 4);
    // Rotated: the run goes up from the starting point, one cell wide.
    const QRect rotated = inkBounds(page.copy(QRect(900, 1500 - length - 100, 200, length + 200)))
                              .translated(900, 1500 - length - 100);
    // The bounds were found in a cut-out and moved back by its origin, so they are page
    // coordinates again. A run drawn level would be wider than high and fail here.
    QVERIFY2(rotated.height() > rotated.width() * 3, qPrintable(QStringLiteral("%1x%2").arg(rotated.width()).arg(rotated.height())));
    QVERIFY(rotated.bottom() <= 1500 + 2 && rotated.top() >= 1500 - length - 2);
    // After the quarter turn the cell height lies across the page, from x 1000 to 1060, with two
    // pixels of slack on both sides.
    QVERIFY(rotated.left() >= 1000 - 2 && rotated.right() <= 1000 + 62);
  }

  void linesBoxesAndEllipsesAreOutlinesWhereAsked() {
    const QImage page = drawPage(300, [](PrintDevice& device) {
      // The pen's width is spread around the given y, so the line reaches above 100 too. The strip
      // checked starts at 95 to take in all of it.
      device.setPen(PenStyle::Solid, 3, 0);
      device.drawLine(100, 100, 900, 100);
      device.setPen(PenStyle::Solid, 1, 0);
      // Right and bottom are exclusive: the last edges fall on x 599 and y 699, and the pixels at
      // 600 and 700 stay white.
      device.drawRectangle(100, 300, 600, 700);
      // The exclusive 1201 and 701 put the outermost pixels at 1200 and 700, which makes the
      // circle symmetrical about its centre.
      device.drawEllipse(800, 300, 1201, 701); // centre (1000, 500), radius 200
    });
    // The line: 3 pixels thick from x 100 to 900.
    QCOMPARE(inkIn(page, QRect(150, 95, 700, 11)), 700 * 3);
    // Nothing may stray above the line; the strip ends at row 94.
    QCOMPARE(inkIn(page, QRect(0, 0, page.width(), 95)), 0);
    // The box: its four edges, the inside left white.
    QVERIFY(isInk(page.pixel(100, 500)) && isInk(page.pixel(599, 500)));
    QVERIFY(isInk(page.pixel(350, 300)) && isInk(page.pixel(350, 699)));
    QVERIFY(!isInk(page.pixel(600, 500)) && !isInk(page.pixel(350, 700)));
    // The area begins one pixel inside the one-pixel edges, so any ink found would be a fill.
    QCOMPARE(inkIn(page, QRect(102, 302, 496, 396)), 0);
    // The ellipse: ink on the circle, none at the centre or just inside it.
    QVERIFY(inkIn(page, QRect(798, 498, 5, 5)) > 0);
    QVERIFY(inkIn(page, QRect(1198, 498, 5, 5)) > 0);
    QVERIFY(inkIn(page, QRect(998, 298, 5, 5)) > 0);
    QVERIFY(inkIn(page, QRect(998, 698, 5, 5)) > 0);
    // The square reaches 140 pixels from the centre each way. Its corners are about 198 away, just
    // within the radius of 200, so it would catch a filled ellipse.
    QCOMPARE(inkIn(page, QRect(860, 360, 280, 280)), 0);
  }

  void penStylesAndColours() {
    const QImage page = drawPage(96, [](PrintDevice& device) {
      device.setPen(PenStyle::Dot, 1, 0);
      device.drawLine(10, 10, 410, 10);
      device.setPen(PenStyle::Dash, 4, 0); // a wide pen draws solid
      device.drawLine(10, 30, 410, 30);
      device.setPen(PenStyle::Null, 1, 0);
      device.drawLine(10, 50, 410, 50);
      device.setPen(PenStyle::Solid, 3, 9); // colour 9: red
      device.drawLine(10, 70, 410, 70);
      device.setTextColour(12);             // colour 12: blue
      device.setTransparentBackground(true);
      device.drawText(10, 100, "HHHH");
    });
    // About half of the 400 pixels of a dotted line should be dark. The bounds rule out both a
    // solid line and a nearly empty one.
    const int dotted = inkIn(page, QRect(10, 10, 400, 1));
    QVERIFY2(dotted > 150 && dotted < 250, qPrintable(QString::number(dotted)));
    // One full row without a gap, sampled 10 pixels in from both ends.
    QCOMPARE(inkIn(page, QRect(20, 30, 380, 1)), 380);
    // The band from row 45 to 54 lies clear of the lines at 30 and 70, so ink in it could come
    // only from the null pen.
    QCOMPARE(inkIn(page, QRect(0, 45, 500, 10)), 0);
    QCOMPARE(page.pixelColor(200, 70), QColor(0xFF, 0, 0));
    bool blue = false;
    // The area is the cell of four characters, 40 by 18 pixels at 96 dpi. A single pixel of pure
    // blue is enough, since softened edges may mix the colour with white.
    for (int y = 100; y < 118 && !blue; ++y)
      for (int x = 10; x < 50 && !blue; ++x) blue = page.pixelColor(x, y) == QColor(0, 0, 0xFF);
    QVERIFY(blue);
  }

  void pictureIsStretchedIntoItsRectangle() {
    RgbImage picture;
    picture.width = 2;
    picture.height = 2;
    // Pixels are 0xRRGGBB, row by row from the top: red and green above, blue and black below.
    picture.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
    bool drawn = false;
    bool empty = true;
    const QImage page = drawPage(96, [&](PrintDevice& device) {
      drawn = device.drawImage(picture, 100, 200, 200, 100);
      // A target without width draws nothing and is reported as false.
      empty = device.drawImage(picture, 400, 200, 0, 100);
    });
    QVERIFY(drawn);
    QVERIFY(!empty);
    // The target covers x 100 to 299 and y 200 to 299, so each source pixel fills 100 by 50. The
    // samples are the centres of these four fields, away from any blending at their borders.
    QCOMPARE(page.pixelColor(150, 225), QColor(0xFF, 0, 0));
    QCOMPARE(page.pixelColor(250, 225), QColor(0, 0xFF, 0));
    QCOMPARE(page.pixelColor(150, 275), QColor(0, 0, 0xFF));
    QCOMPARE(page.pixelColor(250, 275), QColor(0, 0, 0));
    // The pixels directly left and right of the target must be untouched.
    QCOMPARE(page.pixelColor(99, 225), QColor(Qt::white));
    QCOMPARE(page.pixelColor(300, 225), QColor(Qt::white));
  }

  void jobEjectsPagesAndKeepsThem() {
    QtImageDevice device(96);
    QVERIFY(device.pages().empty());
    device.drawLine(0, 0, 100, 100); // outside a job: nothing
    QVERIFY(device.startJob("Dreiseiter"));
    // There is no call to begin a page: the first one opens with the job, and each further one
    // follows from endPage().
    device.drawLine(10, 10, 110, 10);
    QVERIFY(device.endPage());
    QVERIFY(device.endPage()); // an empty page in between
    device.drawLine(10, 20, 110, 20);
    QVERIFY(device.endPage());
    device.endJob();
    QCOMPARE(device.pages().size(), std::size_t{3});
    QVERIFY(isInk(device.pages()[0].pixel(50, 10)));
    QCOMPARE(inkBounds(device.pages()[1]), QRect());
    // The third page must not show the line of the first, so every page starts out white.
    QVERIFY(isInk(device.pages()[2].pixel(50, 20)) && !isInk(device.pages()[2].pixel(50, 10)));

    // A new job begins without the old pages; an aborted one keeps its finished pages.
    QVERIFY(device.startJob("Abbruch"));
    QVERIFY(device.endPage());
    device.drawLine(10, 10, 110, 10);
    device.abortJob();
    // The count covers only the blank page ended in this job. The line drawn after it belonged to
    // a page never ended and is dropped, and the three pages of the earlier job are gone.
    QCOMPARE(device.pages().size(), std::size_t{1});
  }

  void imagesCanBeDrawnAtThePrintersResolution() {
    // A 150-dpi picture of what a 600-dpi printer draws: the same fonts and page, and
    // every drawing at a quarter of its printer pixels.
    QtImageDevice device(150, 600);
    // Used for its font metrics alone; no job is started on it.
    QtPdfDevice printer(QStringLiteral("/dev/null"));
    // Callers see the printer's 600 pixels per inch, although the image has only 150.
    QCOMPARE(device.pixelsPerInchY(), 600);
    QCOMPARE(device.defaultFontMetrics().height, printer.defaultFontMetrics().height);
    QCOMPARE(device.defaultFontMetrics().averageCharWidth, 60);
    QVERIFY(device.startJob("Vorschau"));
    // Printer coordinates are divided by four: the line runs from x 100 to 600 at y 200 in the
    // image, 2 pixels thick.
    device.setPen(PenStyle::Solid, 8, 0);
    device.drawLine(400, 800, 2400, 800);
    device.setPen(PenStyle::Dot, 1, 0); // a printer's hairline: one pixel here, still dotted
    device.drawLine(400, 2000, 2400, 2000);
    device.setTransparentBackground(true);
    device.drawText(400, 1200, "HHHHHHHHHH");
    QVERIFY(device.endPage());
    device.endJob();
    const QImage& page = device.pages().front();
    // A4 at 150 dpi is 1240.2 by 1753.9 pixels, rounded.
    QCOMPARE(page.size(), QSize(1240, 1754));
    QCOMPARE(inkIn(page, QRect(110, 198, 480, 5)), 480 * 2); // 8 printer pixels: 2 here
    QCOMPARE(inkIn(page, QRect(0, 0, page.width(), 197)), 0);
    // The hairline falls near row 500; three rows are counted so that rounding to a neighbouring
    // row does not matter.
    const int dotted = inkIn(page, QRect(100, 499, 500, 3));
    QVERIFY2(dotted > 150 && dotted < 350, qPrintable(QString::number(dotted)));
    // The image carries its true resolution of 5906 dots per metre, so it keeps the size of the
    // paper when saved.
    QCOMPARE(page.dotsPerMeterX(), qRound(150 / 0.0254));
    // The strip of rows 250 to 449 leaves out the two lines at 200 and 500.
    const QRect text = inkBounds(page.copy(QRect(0, 250, page.width(), 200))).translated(0, 250);
    // Ten characters of 60 printer pixels come to 150 here, and the cell of 113 to a little over
    // 28, hence fewer than 29 rows.
    QVERIFY2(text.left() >= 100 && text.right() < 100 + 150 && text.top() >= 300 && text.bottom() < 300 + 29,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
  }

  void sinkDecidesWhetherAPageIsAccepted() {
    QtImageDevice device(96);
    QList<int> numbers;
    device.setPageSink([&](const QImage& page, int number) {
      numbers << number;
      // Page numbers count from 1, so this accepts the first page and refuses the rest.
      return !page.isNull() && number < 2;
    });
    QVERIFY(device.startJob("Senke"));
    QVERIFY(device.endPage());
    QVERIFY(!device.endPage());
    QVERIFY(!device.endPage()); // once refused, the job stays refused
    device.endJob();
    // The sink is still called for pages after a refusal.
    QCOMPARE(numbers, (QList<int>{1, 2, 3}));
    // Pages handed to a sink are not kept in the device as well.
    QVERIFY(device.pages().empty());
  }

  void pdfFileHoldsTheTextAndThePages() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rechnung.pdf"));
    QtPdfDevice device(path);
    QCOMPARE(device.pixelsPerInchX(), 600);
    QVERIFY(qAbs(device.pageWidth() - 4961) <= 5); // 210 mm
    QVERIFY(qAbs(device.pageHeight() - 7016) <= 5); // 297 mm
    // The job name ends up as the title in the PDF, which pdfinfo is asked for below.
    QVERIFY(device.startJob(cp1252("Rechnung Müller")));
    device.drawText(600, 600, cp1252("Rechnung für Müller & Söhne: 1.234,50 €"));
    device.setPen(PenStyle::Solid, 4, 0);
    device.drawRectangle(500, 500, 4400, 800);
    QVERIFY(device.endPage());
    FontRequest request;
    request.face = "ARIAL";
    request.height = 200;
    request.weight = 700;
    // The new font is selected between two pages, so it has to hold for the page begun by
    // endPage().
    device.selectFont(device.createFont(request));
    device.drawText(600, 600, "Seite zwei");
    QVERIFY(device.endPage());
    QVERIFY(!QFile::exists(path)); // written when the job ends
    device.endJob();
    QVERIFY(device.written());

    // With -layout the line keeps its spacing, and "-" sends the text to standard output, where
    // runTool() reads it.
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Rechnung für Müller & Söhne: 1.234,50 €")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Seite zwei")));
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // The line end after the 2 keeps a count such as 20 from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("(A4)")));
    QVERIFY(info.contains(QStringLiteral("Rechnung Müller")));
    const QString fonts = runTool(QStringLiteral("pdffonts"), {path});
    // The first page used the default Courier font and the second bold Arial, so both twins must
    // be embedded under their own names.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")) && fonts.contains(QStringLiteral("LiberationSans-Bold")),
             qPrintable(fonts));
  }

  void pdfThatCannotBeWrittenLeavesTheOldFile() {
    QTemporaryDir dir;
    // The directory "fehlt" is never created, which makes the start of the job fail.
    QtPdfDevice nowhere(dir.filePath(QStringLiteral("fehlt/rechnung.pdf")));
    QVERIFY(!nowhere.startJob("Test"));
    QVERIFY(nowhere.errorText().contains(QStringLiteral("lässt sich nicht schreiben")));
    // Drawing after a failed start has to pass without a crash, and ending the page reports the
    // failure again.
    nowhere.drawText(10, 10, "nichts");
    QVERIFY(!nowhere.endPage());

    const QString path = dir.filePath(QStringLiteral("alt.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    QtPdfDevice device(path);
    QVERIFY(device.startJob("Test"));
    device.drawText(10, 10, "neu");
    QVERIFY(device.endPage());
    // A page is already complete here, yet the old content must survive the abort.
    device.abortJob();
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("alt"));
    // No half-written or temporary file may be left next to the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.pdf")});
  }

  void printerDeviceDrawsOnAQPrinter() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drucker.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // PDF output lets the QPrinter work on a machine without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QtPrinterDevice device(printer);
    QCOMPARE(device.pixelsPerInchY(), printer.resolution());
    QCOMPARE(device.pageHeight(), printer.height());
    // Twelve points in pixels of this printer, times the cell height of 1.1328 em. At 1200 dpi
    // that would be 200 times 1.1328, rounded to 227.
    QCOMPARE(device.defaultFontMetrics().height, qRound(12.0 * printer.resolution() / 72.0 * 1.1328));
    QVERIFY(device.startJob("Drucker"));
    device.drawText(300, 300, "Auf dem Drucker");
    QVERIFY(device.endPage());
    device.drawText(300, 300, "Zweite Seite");
    QVERIFY(device.endPage());
    // The printer is still alive when the tools run, so the file must be complete once endJob()
    // returns.
    device.endJob();
    const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Auf dem Drucker")) && text.contains(QStringLiteral("Zweite Seite")),
             qPrintable(text));
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
  }
};

} // namespace bilvano

// Fonts and painting need a Qt application object, which this main function creates. The moc file
// is included because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(bilvano::PrintDevicesTest)
#include "print_devices_test.moc"
