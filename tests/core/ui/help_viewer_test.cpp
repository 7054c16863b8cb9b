// The help window: opened at the contents or a topic, links followed by keyboard, the
// history buttons, usable while a dialog is open, closed at shut-down.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "base/cp1252.h"
#include "core/help.h"
#include "core/help_file.h"
#include "core/ui/bilvano_app.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_text.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

// A program directory holding the shipped help file, and the help operations on it.
struct HelpSetUp {
  QTemporaryDir dir;
  testing::ScriptedDesktop desktop;
  QtHelpViewer viewer;
  Help help{dir.path().toStdString(), desktop, viewer};
  HelpFile file;

  HelpSetUp() {
    QFile::copy(QStringLiteral(BILVANO_DATA "/shipped/BILVANO.HLP"), dir.filePath("BILVANO.HLP"));
    file = *readHelpFile(dir.filePath("BILVANO.HLP").toStdString());
  }
  int pageOf(const char* utf8Keyword) const { return static_cast<int>(*file.find(cp1252(utf8Keyword))); }
  QPushButton* button(const QString& caption) const {
    for (QPushButton* button : viewer.window()->findChildren<QPushButton*>())
      if (button->text() == caption) return button;
    return nullptr;
  }
};

// Whether the window system blocks a window's input because a modal dialog is open: the
// window is told so by WindowBlocked and WindowUnblocked events.
class BlockWatcher : public QObject {
public:
  explicit BlockWatcher(QWidget* window) { window->installEventFilter(this); }
  bool blocked = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) blocked = true;
    if (event->type() == QEvent::WindowUnblocked) blocked = false;
    return false;
  }
};

} // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    applyDesktopLook(*app);
  }

  void opensAtTheTopicOfAKeyword_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("title");
    QTest::newRow("settings dialog") << "Währung" << "Währung";
    QTest::newRow("case does not matter") << "FIRMA" << "Firmendaten";
    QTest::newRow("further keyword") << "Abschluß aufheben" << "Zahlung buchen und Auftrag abschließen";
    QTest::newRow("form editor") << "Dia_Ersetzen" << "Ersetzen";
  }
  void opensAtTheTopicOfAKeyword() {
    QFETCH(QString, keyword);
    QFETCH(QString, title);
    HelpSetUp h;
    h.help.topic(toCp1252Lossy(keyword));
    QVERIFY(h.viewer.window() && h.viewer.window()->isVisible());
    QCOMPARE(h.viewer.window()->windowTitle(), QStringLiteral("ZAV-Vizirov Hilfe - ") + title);
    QVERIFY(h.viewer.browser()->toPlainText().startsWith(title));
    QVERIFY(h.desktop.shown.empty());
  }

  void unknownKeywordShowsTheContentsWithANote() {
    HelpSetUp h;
    h.help.topic("Gibtsnicht");
    const QString text = h.viewer.browser()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Zum Stichwort „Gibtsnicht“ gibt es keinen eigenen Hilfetext.")));
    QVERIFY(text.contains(QStringLiteral("Hilfe zu BILVANO")));
    // "Inhalt" leads to the contents proper, without the note.
    QTest::mouseClick(h.button(QStringLiteral("&Inhalt")), Qt::LeftButton);
    QCOMPARE(h.viewer.currentPage(), 0);
    QVERIFY(!h.viewer.browser()->toPlainText().contains(QStringLiteral("Gibtsnicht")));
  }

  // From the contents along a link with the keyboard, back and forward again.
  void linksAndHistory() {
    HelpSetUp h;
    h.help.contents();
    QWidget* window = h.viewer.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(h.viewer.currentPage(), 0);
    QPushButton* back = h.button(QStringLiteral("&Zurück"));
    QPushButton* forward = h.button(QStringLiteral("&Vorwärts"));
    QVERIFY(!back->isEnabled());

    // The first link of the contents is "Hilfe zu Hilfe".
    QTextBrowser* browser = h.viewer.browser();
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QTRY_COMPARE(h.viewer.currentPage(), h.pageOf("Hilfe zu Hilfe"));
    QCOMPARE(window->windowTitle(), QStringLiteral("ZAV-Vizirov Hilfe - Hilfe zu Hilfe"));
    QVERIFY(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(h.viewer.currentPage(), 0);
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(h.viewer.currentPage(), h.pageOf("Hilfe zu Hilfe"));

    // A new call replaces the history: the viewer starts over at the asked topic.
    h.help.topic("Firma");
    QCOMPARE(h.viewer.currentPage(), h.pageOf("Firma"));
    QVERIFY(!back->isEnabled());
    QCOMPARE(h.viewer.window(), window); // the same window
  }

  // A dialog's help button opens the help while the dialog runs modally; the help window
  // takes clicks although the dialog blocks every other window of the program.
  void usableWhileADialogIsOpen() {
    HelpSetUp h;
    QWidget elsewhere; // another window of the program
    BlockWatcher elsewhereState(&elsewhere);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    h.help.contents(); // the help window is open before the dialog
    BlockWatcher helpState(h.viewer.window());

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Währung eingeben"));
    auto* helpButton = new QPushButton(QStringLiteral("&Hilfe"), &dialog);
    QObject::connect(helpButton, &QPushButton::clicked, [&] { h.help.topic(cp1252("Währung")); });

    bool helpBlockedBeforeAsking = false;
    const auto insideTheDialog = [&] {
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      helpBlockedBeforeAsking = helpState.blocked;
      QTest::mouseClick(helpButton, Qt::LeftButton);
      QVERIFY(h.viewer.window()->isVisible());
      QCOMPARE(h.viewer.currentPage(), h.pageOf("Währung"));
      QVERIFY(elsewhereState.blocked); // the dialog is modal indeed
      QVERIFY(!helpState.blocked);     // but the help window takes input
    };
    QTimer::singleShot(0, [&] {
      insideTheDialog();
      dialog.accept();
    });
    dialog.exec();

    QVERIFY(helpBlockedBeforeAsking);
    // After the dialog the help window stays open and usable.
    QVERIFY(h.viewer.window() && h.viewer.window()->isVisible());
    QVERIFY(!helpState.blocked);
    QVERIFY(!elsewhereState.blocked);
  }

  void quitClosesTheWindow() {
    HelpSetUp h;
    h.help.contents();
    QPointer<QWidget> window = h.viewer.window();
    QVERIFY(window);
    h.help.quit();
    QVERIFY(!window);
    QVERIFY(!h.viewer.window());
    h.help.quit(); // nothing left to close
    h.help.contents();
    QVERIFY(h.viewer.window() && h.viewer.window()->isVisible());
  }

  void closedByTheUserOpensAgain() {
    HelpSetUp h;
    h.help.contents();
    h.viewer.window()->close();
    QTRY_VERIFY(!h.viewer.window());
    h.help.topic("Firma");
    QVERIFY(h.viewer.window() && h.viewer.window()->isVisible());
    QCOMPARE(h.viewer.currentPage(), h.pageOf("Firma"));
  }

  void screenshots() {
    HelpSetUp h;
    for (const auto& [keyword, name] : {std::pair{"", "help-contents.png"},
                                        std::pair{"Umsatzsteuer", "help-topic.png"},
                                        std::pair{"Hilfe zu Hilfe", "help-on-help.png"}}) {
      if (*keyword)
        h.help.topic(cp1252(keyword));
      else
        h.help.contents();
      QWidget* window = h.viewer.window();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QApplication::processEvents();
      QVERIFY(window->grab().save(screenshotPath(QString::fromLatin1(name))));
    }
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::HelpViewerTest)
#include "help_viewer_test.moc"
