// The main window and the message boxes, driven as the user drives them: keys, the close
// box, the mouse, and the buttons of the modal boxes.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/main_window.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

// Drives the real main window and real message boxes and checks the result through signals, dialog
// contents and pixels of grabbed images. Tests that need no dialog use a ScriptedDesktop, whose
// `shown` list reveals messages that were asked for. The others use a QtDesktop, which opens a
// modal box and blocks the calling test until it is answered. A BoxDriver therefore has to exist
// before the call that opens the box: its timer fires inside the box's own event loop, records
// what is shown and answers. The pixel tests rely on the look set in initTestCase and on a client
// area of 1024 x 768.
const QColor kGrey(192, 192, 192);

// What a message box showed, read before it was answered.
struct SeenBox {
  // Stays false if no box ever came up, which tells an absent box apart from one with empty texts.
  bool seen = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons; // left to right
  QString defaultButton;
};

// Waits for the next modal message box, records it and lets `act` answer it.
class BoxDriver {
public:
  // The timer starts at once and polls every 10 ms, but it can fire only while an event loop runs,
  // in practice the one of the modal box. One driver answers one box, so a test that expects two
  // boxes needs two drivers.
  explicit BoxDriver(std::function<void(QMessageBox&)> act, const QString& screenshot = {})
      : act_(std::move(act)), screenshot_(screenshot) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
  }
  const SeenBox& seen() const { return seen_; }

private:
  // Runs on each tick until a visible message box is the active modal widget; earlier ticks simply
  // return and wait for the next one.
  void poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Stopped before anything else, so that events processed while the box is grabbed or answered
    // cannot enter poll() again and answer twice.
    timer_.stop();
    seen_.seen = true;
    seen_.caption = box->windowTitle();
    seen_.text = box->text();
    seen_.icon = box->icon();
    // findChildren returns the buttons in object order, which need not be the order on screen.
    // Sorting by the x position within the box gives the order the user sees.
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [box](QPushButton* a, QPushButton* b) {
      return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    for (QPushButton* button : buttons) {
      seen_.buttons << button->text();
      if (button->isDefault()) seen_.defaultButton = button->text();
    }
    // The picture and the recorded values must be taken before act_ runs, because the answer
    // closes the box.
    if (!screenshot_.isEmpty()) box->grab().save(screenshotPath(screenshot_));
    act_(*box);
  }

  QTimer timer_;
  std::function<void(QMessageBox&)> act_;
  QString screenshot_;
  SeenBox seen_;
};

// Clicks the box's button with this caption, with the mouse.
std::function<void(QMessageBox&)> clickButton(const QString& caption) {
  // The caption is compared with the button's full text, including the blanks and the ampersand of
  // the mnemonic: " &Ja " matches, "Ja" does not.
  return [caption](QMessageBox& box) {
    for (QPushButton* button : box.findChildren<QPushButton*>())
      if (button->text() == caption) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
  };
}

// The key goes to the box itself and not to one of its buttons, so the box's own handling of Esc,
// Enter and mnemonic letters decides the answer.
std::function<void(QMessageBox&)> pressKey(Qt::Key key) {
  return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

// Takes the path of the title bar's close box: no button is clicked, and the box has to work out
// an answer itself.
std::function<void(QMessageBox&)> closeBox() {
  return [](QMessageBox& box) { box.close(); };
}

QImage filled(int width, int height, QColor colour) {
  // A new QImage of this size has undefined pixels until it is filled.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// A window as the user sees it: 1024 x 768 client area.
std::unique_ptr<MainWindow> shownWindow(Desktop& desktop) {
  auto window = std::make_unique<MainWindow>(desktop, 1024);
  // Set before the window is shown, so the first paint already contains the idle text and adds no
  // later redraw to the paint counts.
  window->setStatusText(cp1252(kIdleStatusUtf8));
  window->resize(1024, 768);
  window->show();
  // A null result means the window never reached the screen. Callers check it with QVERIFY before
  // they use the pointer.
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  QApplication::processEvents();
  return window;
}

// Tells text from the rest of the status line. The grey background has lightness 192 and the
// shadow edge 128, both above the limit of 80, so neither counts as dark. QRect's right() and
// bottom() are the last pixels inside the rectangle, hence the <= in both loops. The area must lie
// within the image.
bool hasDarkPixel(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (QColor(image.pixel(x, y)).lightness() < 80) return true;
  return false;
}

} // namespace

// Qt Test runs the private slots as tests in the order of declaration, after initTestCase. A slot
// ending in _data supplies the rows for the slot of the same name, which then runs once per row.
class MainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    // Has to come before the first window is created, since the tests compare exact colours and
    // positions.
    applyDesktopLook(*app);
  }

  void captionIsTheWindowTitle() {
    testing::ScriptedDesktop desktop;
    MainWindow window(desktop, 1024);
    QCOMPARE(window.windowTitle(), QStringLiteral("ZAV - Vizirov V2.0 für Windows"));
  }

  void coversTheFreeAreaOfTheScreen() {
    testing::ScriptedDesktop desktop;
    MainWindow window(desktop, 1024);
    window.showCoveringTheScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // frameGeometry includes the title bar and borders, so the window with its frame must fit the
    // area that the desktop leaves free.
    QCOMPARE(window.frameGeometry(), window.screen()->availableGeometry());
  }

  // In these rows F1 to F10 map to 10 plus the key's number, for example F5 to 15. F11 shares
  // button 20 with F10, which is why F12 gives 21 and not 22.
  void functionKeysClickToolbarButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::newRow("F1") << int(Qt::Key_F1) << 11;
    QTest::newRow("F2") << int(Qt::Key_F2) << 12;
    QTest::newRow("F5") << int(Qt::Key_F5) << 15;
    QTest::newRow("F9") << int(Qt::Key_F9) << 19;
    QTest::newRow("F10") << int(Qt::Key_F10) << 20;
    QTest::newRow("F11") << int(Qt::Key_F11) << 20;
    QTest::newRow("F12") << int(Qt::Key_F12) << 21;
  }
  void functionKeysClickToolbarButtons() {
    QFETCH(int, key);
    QFETCH(int, button);
    testing::ScriptedDesktop desktop;
    auto window = shownWindow(desktop);
    QVERIFY(window);
    QSignalSpy buttons(window.get(), &MainWindow::toolbarButton);
    QSignalSpy quits(window.get(), &MainWindow::quitRequested);

    QTest::keyClick(window.get(), Qt::Key(key));

    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(0).toInt(), button);
    // The keys only emit the signal. A message or a quit request here would mean that the window
    // acts on the button itself.
    QVERIFY(desktop.shown.empty()); // no question, no message
    QCOMPARE(quits.count(), 0);
    QVERIFY(window->isVisible());
  }

  void otherKeysDoNothing() {
    testing::ScriptedDesktop desktop;
    auto window = shownWindow(desktop);
    QVERIFY(window);
    QSignalSpy buttons(window.get(), &MainWindow::toolbarButton);
    QTest::keyClick(window.get(), Qt::Key_A);
    QTest::keyClick(window.get(), Qt::Key_Return);
    // With Alt held, F1 must not count as the plain key, which would emit button 11.
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::AltModifier);
    QCOMPARE(buttons.count(), 0);
    QVERIFY(desktop.shown.empty());
  }

  // The exit question, through the real message box.
  void closeRequestsAskTheExitQuestion_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("Esc, Nein") << "esc" << "nein" << false;
    QTest::newRow("Esc, Ja") << "esc" << "ja" << true;
    QTest::newRow("Esc, Esc in the box") << "esc" << "boxesc" << false;
    QTest::newRow("Esc, box closed") << "esc" << "boxclose" << false;
    QTest::newRow("Esc, Enter takes Ja") << "esc" << "enter" << true;
    QTest::newRow("close box, Nein") << "close" << "nein" << false;
    QTest::newRow("close box, Ja") << "close" << "ja" << true;
    QTest::newRow("Alt+F4, Nein") << "altf4" << "nein" << false;
    QTest::newRow("Alt+F4, Ja") << "altf4" << "ja" << true;
  }
  void closeRequestsAskTheExitQuestion() {
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(bool, quits);
    // The title handed to QtDesktop becomes the caption of its boxes, which is compared further
    // down.
    QtDesktop desktop(toQString(windowTitle()));
    auto window = shownWindow(desktop);
    QVERIFY(window);
    QSignalSpy quitSpy(window.get(), &MainWindow::quitRequested);

    std::function<void(QMessageBox&)> act;
    if (answer == "ja") act = clickButton(" &Ja ");
    if (answer == "nein") act = clickButton(" &Nein ");
    if (answer == "boxesc") act = pressKey(Qt::Key_Escape);
    if (answer == "boxclose") act = closeBox();
    if (answer == "enter") act = pressKey(Qt::Key_Return);
    // The screenshot is limited to one row, so that the other rows do not write the same file
    // again.
    BoxDriver driver(act, request == "esc" && answer == "nein" ? "message-1.png" : QString());

    // The request returns only after the driver has answered the box, so the results can be
    // checked directly afterwards without waiting.
    if (request == "esc") QTest::keyClick(window.get(), Qt::Key_Escape);
    if (request == "altf4") QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
    if (request == "close") window->close();

    const SeenBox& box = driver.seen();
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QStringLiteral("ZAV - Vizirov V2.0 für Windows"));
    QCOMPARE(box.text, QStringLiteral("          Wollen Sie wirklich\n"
                                      "    ZAV - Vizirov V2.0 für Windows\n"
                                      "                   verlassen ?"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, (QStringList{" &Ja ", " &Nein "}));
    QCOMPARE(box.defaultButton, QStringLiteral(" &Ja "));

    // A confirmed exit is only announced by the signal. Nothing is connected to it here that would
    // close the window, so the visibility check below holds for the "Ja" rows too.
    QCOMPARE(quitSpy.count(), quits ? 1 : 0);
    // "Nein" leaves everything as it was: the window stays and asks again next time.
    QVERIFY(window->isVisible());
  }

  // sessionMayEnd() asks the same kind of question but returns the answer: false keeps the
  // session, true lets it end and also emits quitRequested. The spy counts across both blocks, so
  // it goes from 0 to 1.
  void sessionEndAsksAndCancelsOnNein() {
    QtDesktop desktop(toQString(windowTitle()));
    auto window = shownWindow(desktop);
    QVERIFY(window);
    QSignalSpy quitSpy(window.get(), &MainWindow::quitRequested);
    {
      BoxDriver driver(clickButton(" &Nein "));
      QVERIFY(!window->sessionMayEnd());
      QVERIFY(driver.seen().seen);
      QCOMPARE(quitSpy.count(), 0);
    }
    {
      BoxDriver driver(clickButton(" &Ja "));
      QVERIFY(window->sessionMayEnd());
      QVERIFY(driver.seen().seen);
      QCOMPARE(quitSpy.count(), 1);
    }
    // After the confirmed exit the window may close without asking again.
    window->close();
    // No driver is alive at this point. If the window asked again, the box would stay open with
    // nobody to answer it.
    QVERIFY(!window->isVisible());
  }

  void statusLineRedrawsOnlyWhenItsTextChanges() {
    testing::ScriptedDesktop desktop;
    auto window = shownWindow(desktop);
    QVERIFY(window);
    QWidget* background = window->background();
    QTRY_VERIFY(window->statusLinePaintCount() >= 1);
    // How often a window is painted while it appears depends on the platform, so later counts are
    // measured relative to this one.
    const int afterShow = window->statusLinePaintCount();

    // The mouse wanders over the background: the idle text stays, nothing is redrawn.
    for (int i = 0; i < 12; ++i) QTest::mouseMove(background, QPoint(100 + 40 * i, 200 + 9 * i));
    // Painting happens later, from the event loop. Without this pause an unwanted redraw could
    // still be pending when the count is compared.
    QTest::qWait(50);
    QCOMPARE(window->statusLinePaintCount(), afterShow);
    QCOMPARE(utf8FromCp1252(window->statusText()), std::string(kIdleStatusUtf8));

    // A command sets "...": drawn once, however often it is set.
    for (int i = 0; i < 5; ++i) window->setStatusText("...");
    // First waits for the one expected redraw; the pause and second comparison then show that no
    // further one follows.
    QTRY_COMPARE(window->statusLinePaintCount(), afterShow + 1);
    QTest::qWait(50);
    QCOMPARE(window->statusLinePaintCount(), afterShow + 1);

    // Back over the background: idle again, drawn once more.
    QTest::mouseMove(background, QPoint(500, 300));
    QCOMPARE(utf8FromCp1252(window->statusText()), std::string(kIdleStatusUtf8));
    QTRY_COMPARE(window->statusLinePaintCount(), afterShow + 2);
    QTest::mouseMove(background, QPoint(510, 310));
    QTest::qWait(50);
    // The text was already the idle text before this last move, so setting it again must not cost
    // a redraw.
    QCOMPARE(window->statusLinePaintCount(), afterShow + 2);
  }

  void statusLineIsASunkenBoxWithTheText() {
    testing::ScriptedDesktop desktop;
    auto window = shownWindow(desktop);
    QVERIFY(window);
    QCOMPARE(window->background()->size(), QSize(1024, 768));
    // The box keeps 6 pixels from three edges: on the left x = 6, on the right 1024 - 6 - 1012 =
    // 6, and below 768 - 741 - 21 = 6. Its last pixel is therefore (1017, 761).
    QCOMPARE(window->statusLineGeometry(), QRect(6, 741, 1012, 21));

    QImage image = window->background()->grab().toImage();
    QCOMPARE(QColor(image.pixel(6, 741)), QColor(128, 128, 128));   // shadow, top left
    QCOMPARE(QColor(image.pixel(1017, 761)), QColor(255, 255, 255)); // light, bottom right
    QCOMPARE(QColor(image.pixel(3, 750)), kGrey);                    // outside the box
    QCOMPARE(QColor(image.pixel(512, 764)), kGrey);                  // below it
    QVERIFY(hasDarkPixel(image, QRect(10, 744, 400, 15)));           // the text

    window->setStatusText("");
    QApplication::processEvents();
    image = window->background()->grab().toImage();
    // Proves that the dark pixels found before were the text and not part of the frame.
    QVERIFY(!hasDarkPixel(image, QRect(10, 744, 1000, 15)));
  }

  // The expected rectangles follow from a window of 1024 x 768. A logo 2000 wide shrinks to 1024,
  // and its height 300 * 1024 / 2000 = 153.6 becomes 153. The small one keeps its size and is
  // centred: (1024 - 400) / 2 = 312 and (768 - 150) / 2 = 309. The high one shrinks to 668, which
  // gives a width of 267; centred it would start at y = 50, but it is held at 70 and so ends above
  // the status line at 741.
  void logoIsPlacedAndScaled_data() {
    QTest::addColumn<QSize>("logoSize");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("2000 wide, scaled to the width") << QSize(2000, 300) << QRect(0, 308, 1024, 153);
    QTest::newRow("small, centred") << QSize(400, 150) << QRect(312, 309, 400, 150);
    QTest::newRow("high, kept below y = 70") << QSize(600, 1500) << QRect(379, 70, 267, 668);
  }
  void logoIsPlacedAndScaled() {
    QFETCH(QSize, logoSize);
    QFETCH(QRect, expected);
    testing::ScriptedDesktop desktop;
    auto window = shownWindow(desktop);
    QVERIFY(window);
    const QColor blue(20, 40, 200);
    // A single colour survives scaling unchanged, so even the edge pixels can be compared exactly.
    window->setLogo(filled(logoSize.width(), logoSize.height(), blue));
    QApplication::processEvents();
    const QImage image = window->background()->grab().toImage();

    // Inside the expected rectangle: the logo, to its edges.
    for (const QPoint& p : {expected.topLeft(), expected.bottomRight(), expected.center(),
                            expected.topRight(), expected.bottomLeft()})
      QCOMPARE(QColor(image.pixel(p)), blue);
    // Just outside it and far away: the grey background.
    const QPoint outside[] = {expected.topLeft() + QPoint(0, -1),
                              expected.bottomLeft() + QPoint(0, 1),
                              expected.topLeft() + QPoint(-1, 0),
                              expected.topRight() + QPoint(1, 0), QPoint(2, 2),
                              QPoint(1020, 60)};
    // A logo of full width has no neighbours at the sides: its outer points are x = -1 and x =
    // 1024, which must not be read from the image.
    for (const QPoint& p : outside)
      if (image.rect().contains(p)) QCOMPARE(QColor(image.pixel(p)), kGrey);
  }

  void noRoomNoLogo() {
    testing::ScriptedDesktop desktop;
    MainWindow window(desktop, 640);
    window.setLogo(filled(40, 20, Qt::blue));
    // At this height a logo of 40 x 20 that was merely centred would cover y = 40 to 59, right
    // inside the area sampled below. The window is never shown; grab() paints a hidden widget as
    // well.
    window.resize(640, 100);
    const QImage image = window.background()->grab().toImage();
    QCOMPARE(image.size(), QSize(640, 100));
    for (int y = 0; y < 70; y += 3)
      for (int x = 0; x < 640; x += 5) QCOMPARE(QColor(image.pixel(x, y)), kGrey);
  }

  void logoFileMissingOrUnreadableGivesNoLogo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path missing = dir.filePath("Fehlt.bmp").toStdString();
    QVERIFY(loadCompanyLogo(std::nullopt).isNull());
    QVERIFY(loadCompanyLogo(missing).isNull());

    const QString garbage = dir.filePath("Kaputt.bmp");
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Begins with the "BM" signature of a bitmap, so the file looks like one at first and fails
    // only when its header is read.
    file.write("BM this is no picture");
    file.close();
    QVERIFY(loadCompanyLogo(std::filesystem::path(garbage.toStdString())).isNull());

    // The counter-check: a good file does load, so the null images above come from the bad input
    // and not from a loader that always fails.
    const QImage sample =
        loadCompanyLogo(std::filesystem::path(BILVANO_DATA "/sample/Firmenlogo.bmp"));
    QCOMPARE(sample.size(), QSize(400, 150));
  }

  void screenshotWithTheSampleLogo() {
    testing::ScriptedDesktop desktop;
    auto window = shownWindow(desktop);
    QVERIFY(window);
    window->setLogo(loadCompanyLogo(std::filesystem::path(BILVANO_DATA "/sample/Firmenlogo.bmp")));
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    QVERIFY(image.save(screenshotPath("main-window.png")));
    // The logo's white card lies in the middle, the corners stay grey.
    QCOMPARE(QColor(image.pixel(320, 320)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(100, 100)), kGrey);
  }

  // The message boxes of every button set: captions in order, the first the default, and
  // what Esc, Enter and the mnemonics answer.
  void messageBoxButtons_data() {
    // Stored as a plain int and cast to ButtonSet in the test. The answer is the button's position
    // from the left, starting at 1. In these rows Esc and the close box give the last button of
    // the set, and Enter gives the first.
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    const QStringList yesNo{" &Ja ", " &Nein "};
    const QStringList yesNoAbort{" &Ja ", " &Nein ", " &Abbruch "};
    QTest::newRow("Abbruch, clicked") << 0 << QStringList{" &Abbruch "} << "click1" << 1;
    QTest::newRow("Abbruch, Esc") << 0 << QStringList{" &Abbruch "} << "esc" << 1;
    QTest::newRow("OK, Enter") << 1 << QStringList{" &OK "} << "enter" << 1;
    QTest::newRow("OK, closed") << 1 << QStringList{" &OK "} << "close" << 1;
    QTest::newRow("Ja/Nein, Nein") << 2 << yesNo << "click2" << 2;
    QTest::newRow("Ja/Nein, Esc") << 2 << yesNo << "esc" << 2;
    QTest::newRow("Ja/Nein, key N") << 2 << yesNo << "keyN" << 2;
    QTest::newRow("Ja/Nein, closed") << 2 << yesNo << "close" << 2;
    QTest::newRow("Ja/Nein/Abbruch, Abbruch") << 3 << yesNoAbort << "click3" << 3;
    QTest::newRow("Ja/Nein/Abbruch, Nein") << 3 << yesNoAbort << "click2" << 2;
    QTest::newRow("Ja/Nein/Abbruch, Esc") << 3 << yesNoAbort << "esc" << 3;
    QTest::newRow("Ja/Nein/Abbruch, Enter") << 3 << yesNoAbort << "enter" << 1;
  }
  void messageBoxButtons() {
    QFETCH(int, set);
    QFETCH(QStringList, captions);
    QFETCH(QString, action);
    QFETCH(int, answer);
    std::function<void(QMessageBox&)> act;
    // "click" has five letters, so mid(5) leaves the position: "click2" gives 2 and thus
    // captions.at(1).
    if (action.startsWith("click")) act = clickButton(captions.at(action.mid(5).toInt() - 1));
    if (action == "esc") act = pressKey(Qt::Key_Escape);
    if (action == "enter") act = pressKey(Qt::Key_Return);
    if (action == "keyN") act = pressKey(Qt::Key_N);
    if (action == "close") act = closeBox();
    QtDesktop desktop(QStringLiteral("Titel"));
    BoxDriver driver(act);
    // Blocks until the driver has answered, then returns the position of the chosen button.
    // Message 17 only fills the box; its text is not checked here.
    QCOMPARE(desktop.showMessage(messageText(17), messageIcon(17), ButtonSet(set)), answer);
    QCOMPARE(driver.seen().buttons, captions);
    QCOMPARE(driver.seen().defaultButton, captions.first());
    QCOMPARE(driver.seen().caption, QStringLiteral("Titel"));
  }

  void messageBoxShowsLinesIconAndValues() {
    QtDesktop desktop(toQString(windowTitle()));
    {
      BoxDriver driver(clickButton(" &OK "), "message-15.png");
      showMessage(desktop, 15, ButtonSet::Ok);
      // The leading blanks and the lines holding a single blank belong to the text and must reach
      // the box untrimmed.
      QCOMPARE(driver.seen().text, QStringLiteral("            Fehler im Serienbrieftext\n \n"
                                                  "  Ich kann den Brief nicht drucken!\n \n"));
      QCOMPARE(driver.seen().icon, QMessageBox::Critical);
    }
    {
      BoxDriver driver(clickButton(" &OK "));
      showMessage(desktop, 35, ButtonSet::Ok);
      // The icon depends on the message number: 35 is a warning, while 15 above is an error.
      QCOMPARE(driver.seen().icon, QMessageBox::Warning);
    }
    {
      // A description that looks like markup is shown as it is.
      MessageValues values;
      values.failureDescription = cp1252("<b>Kunden.ARD</b> äöü");
      BoxDriver driver(clickButton(" &Abbruch "));
      showMessage(desktop, 2, ButtonSet::Abort, values);
      QVERIFY(driver.seen().text.endsWith(QStringLiteral("\n<b>Kunden.ARD</b> äöü")));
    }
  }

  void textCrossesTheQtEdgeAsWindows1252() {
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows;
    // "\xDFe" would be read as one larger number.
    QCOMPARE(toQString("Gr\xF6\xDF" "e \x80 5"), QStringLiteral("Größe € 5"));
    QCOMPARE(toCp1252(QStringLiteral("Größe € 5")), std::optional<std::string>("Gr\xF6\xDF" "e \x80 5"));
    // A character the code page cannot hold is refused, or shown as '?'.
    QCOMPARE(toCp1252(QStringLiteral("Pfeil → hier")), std::nullopt);
    QCOMPARE(toCp1252Lossy(QStringLiteral("Pfeil → hier ä")), std::string("Pfeil ? hier \xE4"));
    // This character lies outside the basic plane and takes two UTF-16 units in a QString, yet it
    // must become one '?' and not two.
    QCOMPARE(toCp1252Lossy(QStringLiteral("Note \U0001D11E.")), std::string("Note ?."));
  }

  void failureAbandoningACommandIsReportedAsMessageZero() {
    QtDesktop desktop(toQString(windowTitle()));
    BoxDriver driver(clickButton(" &Abbruch "), "message-0.png");
    bool afterFailure = false;
    // runReportingFailure catches the Failure, shows it as a message and returns false. The
    // exception ends the command at the throw, so the flag set after it must stay false.
    const bool completed = runReportingFailure(desktop, [&] {
      throw Failure(FailureNumber::FileNotFound, cp1252("Die Datei Kunden.ARD fehlt."));
      afterFailure = true;
    });
    QVERIFY(!completed);
    QVERIFY(!afterFailure);
    QVERIFY(driver.seen().seen);
    QCOMPARE(driver.seen().text, QStringLiteral("ACHTUNG: Es ist ein schwerer\n"
                                                "System- oder Bedienungsfehler\n"
                                                "aufgetreten!!\n"
                                                "Nr.: 53 ->Die Datei Kunden.ARD fehlt."));
    QCOMPARE(driver.seen().buttons, QStringList{" &Abbruch "});
    QCOMPARE(driver.seen().icon, QMessageBox::Critical);

    testing::ScriptedDesktop quiet;
    // A command that runs to its end gives true and shows nothing.
    QVERIFY(runReportingFailure(quiet, [] {}));
    QVERIFY(quiet.shown.empty());
  }
};

} // namespace bilvano

// Supplies main() with a QApplication and runs the test class. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file needs its meta-object code compiled in the same
// file.
QTEST_MAIN(bilvano::MainWindowTest)
#include "main_window_test.moc"
