#pragma once
// The desktop services on Qt: catalogue messages as message boxes, the beep and the busy
// pointer.
#include <QString>
#include <QStringList>

#include "platform/desktop.h"

class QWidget;

namespace bilvano {

class QtDesktop : public Desktop {
public:
  // The box shows this caption (the main window's title).
  explicit QtDesktop(QString caption);

  // A modal message box over the active window: the message's icon, its lines ("|" starts
  // a new line, so "| |" leaves an empty one) and the captions of the button set in their
  // order, the first one the default. Esc and the close box choose the last button
  // ("Nein" of "Ja"/"Nein", "Abbruch" of "Ja"/"Nein"/"Abbruch", the only button of a
  // one-button box).
  int showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) override;
  void showNotice(const std::string& text, MessageIcon icon, const std::string& buttonCaption) override;
  void beep() override;
  void setBusy(bool busy) override;

  // The object name the box carries, for finding it among the top-level widgets.
  static constexpr const char* kBoxName = "bilvanoMessage";

private:
  // Runs the box with these buttons; returns the button chosen, from 1.
  int runBox(const std::string& text, MessageIcon icon, const QStringList& captions);

  QString caption_;
  bool busy_ = false;
};

// The lines of a catalogue text as the box shows them: "|" becomes a line break.
QString messageLines(const std::string& cp1252Text);

} // namespace bilvano
