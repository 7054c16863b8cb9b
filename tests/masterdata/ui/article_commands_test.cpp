// The article commands as the main menu runs them: the list window over the articles and
// the form opened on the article picked there; F2's form starts on a new article.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/pictures.h"
#include "masterdata/article_form.h"
#include "masterdata/ui/article_commands.h"
#include "masterdata/ui/article_form_window.h"
#include "store/list_file.h"
#include "support/modal_driver.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {

using testing::ModalDriver;
using testing::TempDir;

// Each test runs a command from the table while a ModalDriver operates the window it opens. The
// command returns only once that window is closed, so a driver must be in place before the call.
// Results are copied to local variables inside the callbacks and compared afterwards.
class ArticleCommandsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // The application keeps working with the desktop and the clock, so both are declared before it
  // and outlive it.
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Pictures> pictures_;
  CommandTable table_;

  void addArticles(std::initializer_list<const char*> descriptions) {
    for (const char* description : descriptions) {
      // Started without a record number, the form is on a new article, so each save appends one:
      // the descriptions become records 0, 1, 2 and so on.
      ArticleForm form({app_->records(), app_->settings(), *desktop_, *clock_, dir_->text(), {}},
                       ArticleFormMode::Edit);
      form.start();
      form.article().setText("BEZEICHNUNG1", cp1252(description));
      QVERIFY(form.save());
    }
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
    // Commands registered for the previous test refer to an application that is gone, so the table
    // is emptied before new ones are added.
    table_ = CommandTable();
    addArticleCommands(table_, *app_, *pictures_, nullptr);
  }
  void cleanup() {
    // The application works on files in the directory and therefore has to go first.
    app_.reset();
    dir_.reset();
  }

  void anArticlePickedInTheListOpensInTheForm() {
    addArticles({"Ordner", "Locher", "Tacker"});
    Record deleted(layout::article);
    RecordFile& articles = app_->records().open(RecordFileId::Articles);
    articles.read(1, deleted.bytes());
    // With record 1 deleted, the list's second row is record 2. The test would notice if a row
    // number were used as a record number.
    deleted.markDeleted();
    articles.write(1, deleted.bytes());

    QString formTitle, formDescription;
    // Declared outside the list callback so that it outlives it, but created only just before
    // Return is pressed, when the list is already open and the form is the next window.
    std::unique_ptr<ModalDriver> formDriver;
    ModalDriver listDriver([&](QWidget& list) {
      QTest::keyClick(&list, Qt::Key_End);
      formDriver = std::make_unique<ModalDriver>([&](QWidget& form) {
        // Closes the form even if the cast below throws; otherwise its modal loop would keep the
        // test waiting.
        const auto close = qScopeGuard([&form] { QTest::keyClick(&form, Qt::Key_Escape); });
        formTitle = form.windowTitle();
        formDescription = dynamic_cast<ArticleFormWindow&>(form).input("BEZEICHNUNG1")->text();
      });
      QTest::keyClick(&list, Qt::Key_Return);
    });
    (*table_.find(command::ArticleList))();

    QCOMPARE(formTitle, QStringLiteral("Artikelbearbeitung [2. Datensatz]"));
    QCOMPARE(formDescription, QStringLiteral("Tacker"));
    QCOMPARE(readListFile(listFilePath(app_->directories().temporary, listfile::Articles)).records,
             (std::vector<std::int64_t>{0, 2}));
  }

  void theFormOfF2StartsOnANewArticleAndPrintingIsThere() {
    addArticles({"Ordner"});
    QString formTitle;
    ModalDriver formDriver([&](QWidget& form) {
      const auto close = qScopeGuard([&form] { QTest::keyClick(&form, Qt::Key_Escape); });
      formTitle = form.windowTitle();
    });
    (*table_.find(command::ArticleForm))();
    // One article exists as record 0, so the new one is at position 1.
    QCOMPARE(formTitle, QStringLiteral("Artikelbearbeitung [1. Datensatz]"));
    QVERIFY(table_.find(command::ArticlePrint)); // "&Drucken...": labels, forms, serial letters
  }
};

} // namespace bilvano

// Creates the QApplication that initTestCase() styles. The .moc file below is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(bilvano::ArticleCommandsTest)
#include "article_commands_test.moc"
