/*
 * Provides the frame that the installer's and the workstation's dialogs share. A derived dialog
 * adds its own controls with place(), fixes the size with sizeAndCentre() and connects
 * defaultPressed to its work. The cancel button needs no such connection, as it rejects the dialog
 * directly.
 */
#include "setup/ui/setup_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "setup/setup_texts.h"

namespace bilvano {

SetupDialog::SetupDialog(const QString& caption, const QString& defaultCaption, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(grey);

  defaultButton_ = new QPushButton(defaultCaption, this);
  defaultButton_->setObjectName(QStringLiteral("control100"));
  defaultButton_->setDefault(true);
  place(defaultButton_, 8, 60, 65, 14);
  cancelButton_ = new QPushButton(QString::fromUtf8(setup_texts::kCancelButton), this);
  cancelButton_->setObjectName(QStringLiteral("control101"));
  place(cancelButton_, 140, 60, 65, 14);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("control106"));
  place(icon, 10, 15, 31, 31);
  icon->setPixmap(QIcon(QStringLiteral(":/pictures/Auft.svg")).pixmap(icon->size()));

  connect(defaultButton_, &QPushButton::clicked, this, &SetupDialog::defaultPressed);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  defaultButton_->setFocus();
}

void SetupDialog::place(QWidget* widget, int x, int y, int width, int height) {
  // With an average character width of 8 and a height of 16 pixels both factors are 2, so 8, 60,
  // 65, 14 becomes position 16, 120 and size 130 x 28.
  const QFontMetrics metrics(font());
  const double across = metrics.averageCharWidth() / 4.0;
  const double down = metrics.height() / 8.0;
  widget->setGeometry(qRound(x * across), qRound(y * down), qRound(width * across),
                      qRound(height * down));
}

void SetupDialog::sizeAndCentre(int width, int height) {
  // The probe widget is never shown; it takes the size through the same conversion and rounding as
  // the controls. The size must be fixed before the move, because rect() supplies the half width
  // and height that centre the dialog.
  QWidget probe;
  place(&probe, 0, 0, width, height);
  setFixedSize(probe.size());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

} // namespace bilvano
