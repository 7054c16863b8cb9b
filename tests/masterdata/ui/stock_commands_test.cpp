// The stock commands as the main menu runs them: the stock form shows its article through
// the article form in its show mode.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/picture_button.h"
#include "core/ui/pictures.h"
#include "masterdata/article_form.h"
#include "masterdata/ui/article_form_window.h"
#include "masterdata/ui/stock_commands.h"
#include "masterdata/ui/stock_form_window.h"
#include "support/modal_driver.h"
#include "support/scripted_desktop.h"
#include "support/typing.h"
#include "support/temp_dir.h"

namespace bilvano {

using testing::ModalDriver;
using testing::TempDir;

// Runs a stock command out of a command table against an application in a temporary directory.
// init() builds a fresh application and table before the test, the test stores its articles and
// calls the command, and cleanup() drops the application before the directory it works in.
class StockCommandsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Pictures> pictures_;
  CommandTable table_;

  // Stores an article through the article form itself, so its record is written as the form writes
  // it. Articles take their records in the order of the calls: "Ordner" becomes record 0, "Locher"
  // record 1.
  void addArticle(const char* description) {
    ArticleForm form({app_->records(), app_->settings(), *desktop_, *clock_, dir_->text(), {}}, ArticleFormMode::Edit);
    form.start();
    form.article().setText("BEZEICHNUNG1", cp1252(description));
    QVERIFY(form.save());
  }

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    clock_ = std::make_unique<FixedDateClock>(CalendarDate{16, 12, 2026});
    app_ = std::make_unique<Application>(Directories{dir_->text(), dir_->text(), "", false}, *desktop_, *clock_);
    app_->start();
    pictures_ = std::make_unique<Pictures>();
    // Starts from an empty table, so no command of an earlier init() stays behind with an
    // application that cleanup() has destroyed.
    table_ = CommandTable();
    addStockCommands(table_, *app_, *pictures_, nullptr);
  }
  void cleanup() {
    app_.reset();
    dir_.reset();
  }

  void theShowArticleButtonOpensTheArticleInItsShowMode() {
    addArticle("Ordner");
    addArticle("Locher");

    // What the windows show is kept here and compared once the command has returned and both
    // windows are closed.
    bool buttonEnabled = false;
    QString articleTitle, articleDescription, articleMainButton, stockArticleAfter;
    std::unique_ptr<ModalDriver> articleDriver;
    // The driver must exist before the command runs, because the command does not return until the
    // stock form is closed.
    ModalDriver stockDriver([&](QWidget& widget) {
      auto& stockForm = dynamic_cast<StockFormWindow&>(widget);
      // A failing QVERIFY leaves the callback early; the guard sends Escape even then, so the
      // modal form closes and the command returns.
      const auto close = qScopeGuard([&stockForm] { QTest::keyClick(&stockForm, Qt::Key_Escape); });
      stockForm.runCommand(articleform::Next); // to the second article
      auto* showArticle = stockForm.findChild<PictureButton*>(QStringLiteral("ArtZ"));
      QVERIFY(showArticle);
      buttonEnabled = showArticle->isEnabled();
      articleDriver = std::make_unique<ModalDriver>([&](QWidget& form) {
        auto& articleForm = dynamic_cast<ArticleFormWindow&>(form);
        articleTitle = articleForm.windowTitle();
        articleDescription = articleForm.input("BEZEICHNUNG1")->text();
        // Stays empty when no button has this caption, which the comparison at the end then
        // reports.
        articleMainButton = articleForm.button(QStringLiteral("&Zurück")) ? QStringLiteral("&Zurück") : QString();
        // A change made there is saved by "&Zurück" and shown in the stock form's box.
        testing::typeInto(articleForm.input("BEZEICHNUNG1"), QStringLiteral("Locher, 2-fach"));
        QTest::mouseClick(articleForm.button(QStringLiteral("&Zurück")), Qt::LeftButton);
      });
      // Returns after the article form has closed, so the text read next already holds the change.
      QTest::mouseClick(showArticle, Qt::LeftButton);
      stockArticleAfter = stockForm.articleText();
    });
    (*table_.find(command::StockForm))();

    QVERIFY(buttonEnabled);
    // Records are counted from 0, so the second article is "1. Datensatz".
    QCOMPARE(articleTitle, QStringLiteral("Artikel zeigen [1. Datensatz]"));
    QCOMPARE(articleDescription, QStringLiteral("Locher"));
    QCOMPARE(articleMainButton, QStringLiteral("&Zurück"));
    QVERIFY2(stockArticleAfter.contains(QStringLiteral("Locher, 2-fach")), qPrintable(stockArticleAfter));
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::StockCommandsTest)
#include "stock_commands_test.moc"
