// "Mahnwesen" driven as a user drives it: the boxes and their rule, "&Liste zeigen",
// "&Hilfe", "&Drucken" and "&Abbruch"; grabbed for a look.
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "printing/ui/dunning_commands.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::screenshotPath;

QCheckBox* box(QWidget& dialog, const char* name) {
  auto* check = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
  if (!check) qFatal("no box %s", name);
  return check;
}

void tick(QCheckBox* check) { QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2)); }

void press(QWidget& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
  qFatal("no button %s", qPrintable(caption));
}

} // namespace

class DunningCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void aSingleLevelUnchecksAllAndAllUnchecksTheSingleLevels() {
    std::vector<DunningChoice> listed;
    QStringList help;
    DunningDialogHooks hooks;
    hooks.showList = [&](const DunningChoice& choice) { listed.push_back(choice); };
    hooks.showHelp = [&](const std::string& topic) { help << QString::fromStdString(topic); };
    ModalDriver driver([&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Mahnwesen"));
      QVERIFY(box(dialog, "all")->isChecked());
      QCOMPARE(box(dialog, "level1")->text(), QStringLiteral("&1. Mahnung (Zahlungserinnerung)"));
      QCOMPARE(box(dialog, "lawyer")->text(), QStringLiteral("&Anwaltsbriefe"));
      dialog.grab().save(screenshotPath(QStringLiteral("dunning-run.png")));
      press(dialog, QStringLiteral("&Liste zeigen"));
      tick(box(dialog, "level2"));
      QVERIFY(!box(dialog, "all")->isChecked());
      tick(box(dialog, "level4"));
      tick(box(dialog, "lawyer"));
      press(dialog, QStringLiteral("&Hilfe"));
      press(dialog, QStringLiteral("&Liste zeigen"));
      tick(box(dialog, "all"));
      QVERIFY(!box(dialog, "level2")->isChecked());
      QVERIFY(!box(dialog, "level4")->isChecked());
      tick(box(dialog, "all")); // nothing checked but the lawyer's letters
      press(dialog, QStringLiteral("&Drucken"));
    });
    const auto choice = runDunningDialog(hooks, nullptr);
    QVERIFY(choice);
    QCOMPARE(help, QStringList{QStringLiteral("Mahnwesen")});
    QCOMPARE(listed.size(), std::size_t{2});
    QCOMPARE(dunningFlags(listed[0]), 0xFFFF & ~0x003E);
    QCOMPARE(dunningFlags(listed[1]), 0xFFFF & ~(0x0004 | 0x0010 | 0x0040));
    QCOMPARE(dunningFlags(*choice), 0xFFFF & ~0x0040);
  }

  void abbruchPrintsNothing() {
    ModalDriver driver([](QWidget& dialog) { press(dialog, QStringLiteral("&Abbruch")); });
    QVERIFY(!runDunningDialog({}, nullptr));
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::DunningCommandsTest)
#include "dunning_commands_test.moc"
