#pragma once
// For window tests: waits for the next modal window (a message box or a dialog), records
// what a message box showed and lets a test action answer it, the way a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace bilvano::testing {

struct SeenModal {
  bool seen = false;
  QString caption;
  QString text; // a message box's text
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons; // left to right
};

class ModalDriver {
public:
  explicit ModalDriver(std::function<void(QWidget&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
  }
  const SeenModal& seen() const { return seen_; }

private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer_.stop();
    seen_.seen = true;
    seen_.caption = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen_.text = box->text();
      seen_.icon = box->icon();
    }
    QList<QAbstractButton*> buttons = modal->findChildren<QAbstractButton*>();
    std::sort(buttons.begin(), buttons.end(), [modal](QAbstractButton* a, QAbstractButton* b) {
      return a->mapTo(modal, QPoint()).x() < b->mapTo(modal, QPoint()).x();
    });
    for (QAbstractButton* button : buttons)
      if (button->isVisible()) seen_.buttons << button->text();
    act_(*modal);
  }

  QTimer timer_;
  std::function<void(QWidget&)> act_;
  SeenModal seen_;
};

// Clicks the modal window's button with this caption, with the mouse.
inline std::function<void(QWidget&)> clickButton(const QString& caption) {
  return [caption](QWidget& modal) {
    for (QAbstractButton* button : modal.findChildren<QAbstractButton*>())
      if (button->text() == caption) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
  };
}

} // namespace bilvano::testing
