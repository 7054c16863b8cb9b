// The work-progress window driven as a long run drives it, and "Abbruch" pressed by the
// user.
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "base/cp1252.h"
#include "platform/qt/qt_work_progress.h"
#include "support/screenshots.h"

namespace bilvano {

// Takes one progress object through its whole life: open, repeated progress, cancel, a new title
// and close.
class WorkProgressTest : public QObject {
  Q_OBJECT

private slots:
  void showsTheTitleAndOnlyCancelsWhenAsked() {
    QtWorkProgress progress;
    progress.open(cp1252("Einlesen der Datenbank..."));
    QWidget* window = progress.window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Einlesen der Datenbank..."));
    QCOMPARE(window->pos(), QPoint(50, 50));

    // The run asks after each step whether to stop; showing progress must not by itself count as a
    // cancel.
    for (int i = 0; i < 50; ++i) {
      progress.show(i, 99);
      QVERIFY(!progress.cancelRequested());
    }
    window->grab().save(testing::screenshotPath(QStringLiteral("work-progress.png")));

    auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cancel"));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Abbruch"));
    QCOMPARE(cancel->size(), QSize(140, 25));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The request is remembered, so the run can pick it up at its next check.
    QVERIFY(progress.cancelRequested());

    progress.setTitle(cp1252("Speichern der sortierten Datenbank ..."));
    QCOMPARE(window->windowTitle(), QStringLiteral("Speichern der sortierten Datenbank ..."));
    progress.close();
    // Closing gives up the window and also clears the request, so an earlier cancel does not
    // linger. The local window pointer must not be used from here on.
    QVERIFY(!progress.window());
    QVERIFY(!progress.cancelRequested());
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::WorkProgressTest)
#include "work_progress_test.moc"
