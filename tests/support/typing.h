#pragma once
// For window tests: typing text into a widget key by key, umlauts and other characters
// outside ASCII included (QTest::keyClicks only knows ASCII keys).
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace bilvano::testing {

inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    if (character.unicode() < 128) {
      QTest::keyClick(widget, character.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Clicks into an input, replaces what it holds and types `text`, as a user would; leaving
// the input afterwards (another typeInto, Tab, a click elsewhere) finishes the edit.
inline void typeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  typeText(edit, text);
}

} // namespace bilvano::testing
