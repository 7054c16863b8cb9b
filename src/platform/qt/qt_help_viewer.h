#pragma once
// The help viewer on Qt: a window of its own beside the program, with the page, the
// buttons "&Inhalt", "&Zurück" and "&Vorwärts", and links between the pages. Opened from
// inside a dialog it stays usable while the dialog is open.
#include <QPointer>
#include <QString>

#include "platform/help_viewer.h"

class QPushButton;
class QTextBrowser;
class QWidget;

namespace bilvano {

class HelpWindow;

class QtHelpViewer : public HelpViewer {
public:
  // `caption` starts the window's title ("ZAV-Vizirov Hilfe - " + page title).
  explicit QtHelpViewer(QString caption = QStringLiteral("ZAV-Vizirov Hilfe"));
  ~QtHelpViewer() override;

  bool show(HelpBook book, std::size_t page) override;
  void quit() override;

  // The open window, or nullptr (for tests and screenshots).
  QWidget* window() const;
  QTextBrowser* browser() const;
  // The page shown, or -1 when no window is open.
  int currentPage() const;

private:
  QString caption_;
  QPointer<HelpWindow> window_;
};

} // namespace bilvano
