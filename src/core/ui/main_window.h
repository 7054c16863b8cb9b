#pragma once
// The main window: light-grey background, the company logo in the middle, the status
// line at the foot. It turns keys and close requests into the program's actions; what
// they mean is decided in the logic (key_translation, status_line, logo_placement).
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <filesystem>
#include <optional>
#include <string>

#include "core/status_line.h"
#include "platform/desktop.h"

namespace bilvano {

class MainBackground;
class StatusLineView;

class MainWindow : public QMainWindow {
  Q_OBJECT

public:
  // screenWidth sets the main font's character width (screen width / 80).
  MainWindow(Desktop& desktop, int screenWidth, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The company logo; a null image shows none.
  void setLogo(const QImage& logo);

  // The status text (Windows-1252). The status line is redrawn when it differs from what
  // the line shows.
  void setStatusText(const std::string& text);
  const std::string& statusText() const { return status_.text(); }
  // Draws the status line now (not with the next paint) when its text changed: a command
  // shows "..." before it starts working.
  void drawStatusLine();

  // The status text a child of the client area shows while the mouse is over it (a
  // toolbar button's help text): Windows-1252 bytes in this dynamic property.
  static constexpr const char* kStatusHelpProperty = "bilvanoStatusHelp";

  // Shows the window maximised over the free area of its screen.
  void showCoveringTheScreen();

  // Repaints background, logo and status line, as after a dialog closed.
  void repaintMainWindow();

  // The exit question; on "Ja" quitRequested() is emitted. Returns whether the user
  // confirmed.
  bool requestClose();

  // The desktop session is ending: the same question. True lets the session end (the
  // program then quits in order), false keeps it running.
  bool sessionMayEnd();

  // The area everything is drawn on (the client area), and where the status line lies.
  QWidget* background() const;
  QRect statusLineGeometry() const;
  const QFont& mainFont() const { return font_; }

  // How often the status line has been drawn: it must not flicker while its text stays.
  int statusLinePaintCount() const { return statusPaints_; }

signals:
  // F1..F12 as toolbar button numbers (F1 = 11 ... F9 = 19, F10/F11 = 20, F12 = 21).
  void toolbarButton(int number);
  // The exit question was answered "Ja": the main loop ends after the current event.
  void quitRequested();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  friend class MainBackground;
  friend class StatusLineView;
  void paintBackground(QPainter& painter, const QRect& area);
  void paintStatusLine(QPainter& painter);
  void layOutStatusLine();
  void confirmQuit();

  Desktop& desktop_;
  QFont font_;
  QImage logo_;
  QPixmap scaledLogo_; // the logo at the size it was last drawn
  StatusLine status_;
  MainBackground* background_ = nullptr;
  StatusLineView* statusView_ = nullptr;
  int statusPaints_ = 0;
  bool quitting_ = false;
};

// The main font: Arial (Liberation Sans where Arial is missing) 16 pixels high, its average
// character width stretched to screenWidth / 80.
QFont makeMainFont(int screenWidth);

// The company logo file, or a null image when there is none or it cannot be read (the
// window then simply has no logo; nothing is reported).
QImage loadCompanyLogo(const std::optional<std::filesystem::path>& file);

} // namespace bilvano
