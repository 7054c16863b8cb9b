#pragma once
// The toolbar of the main window: nine picture buttons of 64 x 64 pixels in one row at the
// top of the client area. A button (or its function key) starts the command that
// core/toolbar_buttons.h gives it; while the mouse is over it, the status line shows its
// help text. A button whose command is not built yet is greyed.
#include <QAbstractButton>
#include <QObject>
#include <QPixmap>

#include <functional>
#include <vector>

#include "core/toolbar_buttons.h"

namespace bilvano {

class MainWindow;
class Pictures;

class ToolbarButton : public QAbstractButton {
  Q_OBJECT

public:
  ToolbarButton(const ToolbarButtonDefinition& definition, QPixmap picture, QWidget* parent);
  const ToolbarButtonDefinition& definition() const { return definition_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

private:
  const ToolbarButtonDefinition& definition_;
  QPixmap picture_;
};

class Toolbar : public QObject {
  Q_OBJECT

public:
  Toolbar(MainWindow& window, const Pictures& pictures);

  // The button with this number (11 ... 19), or nullptr.
  ToolbarButton* button(int number) const;

  // Which commands can be started; the buttons of the others are greyed.
  void setAvailability(const std::function<bool(int command)>& available);

  // A function key reached button `number` (F1 = 11 ... F9 = 19, F10 .. F12 = 20, 21): it
  // is clicked when it exists and is not greyed; otherwise nothing happens.
  void press(int number);

signals:
  void commandChosen(int command);

private:
  std::vector<ToolbarButton*> buttons_;
};

} // namespace bilvano
