/*
 * Paints the backdrop behind the set-up dialogs. Each paint draws the whole window from back to
 * front: gradient, picture, title shadow, title, subtitle. Text sizes and positions are worked out
 * from the current window size, so no layout has to be kept between paints.
 */
#include "setup/ui/title_screen.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "setup/setup_texts.h"

namespace bilvano {

TitleScreen::TitleScreen(QString subtitle, QImage picture, QWidget* parent)
    : QWidget(parent), subtitle_(std::move(subtitle)), picture_(std::move(picture)) {
  setWindowTitle(QString::fromUtf8(setup_texts::kTitle));
  // Qt then skips erasing the background before a paint, which requires paintEvent to cover the
  // whole widget; the gradient does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitleScreen::showCoveringTheScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  showMaximized();
}

void TitleScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // From a deep blue at the top to near black at the bottom, as installers always were.
  QLinearGradient ramp(0, 0, 0, height());
  ramp.setColorAt(0.0, QColor(0, 0, 168));
  ramp.setColorAt(1.0, QColor(0, 0, 24));
  painter.fillRect(rect(), ramp);

  if (!picture_.isNull())
    painter.drawImage(QRect(kTitlePictureX, kTitlePictureY, kTitlePictureWidth, kTitlePictureHeight),
                      picture_);

  // At a width of 1920 the title is 87 pixels high; below a width of 528 the minimum of 24
  // applies.
  const int titleSize = std::max(24, width() / 22);
  QFont title(QStringLiteral("Arial"));
  title.setStyleHint(QFont::SansSerif);
  title.setPixelSize(titleSize);
  title.setBold(true);
  title.setItalic(true);
  painter.setFont(title);
  const QRect titleBand(0, height() / 8, width(), titleSize * 3 / 2);
  const QString titleText = QString::fromUtf8(setup_texts::kTitle);
  // An 87 pixel title gets an offset of 5. The black copy must be drawn first so that the white
  // one lies over it.
  const int shadow = std::max(2, titleSize / 16);
  painter.setPen(Qt::black);
  painter.drawText(titleBand.translated(shadow, shadow), Qt::AlignCenter, titleText);
  painter.setPen(Qt::white);
  painter.drawText(titleBand, Qt::AlignCenter, titleText);

  QFont sub = title;
  // For the 87 pixel title the subtitle is 58 pixels high and its box begins 43 pixels below the
  // title's band.
  sub.setPixelSize(titleSize * 2 / 3);
  sub.setItalic(false);
  painter.setFont(sub);
  painter.setPen(QColor(255, 255, 128));
  painter.drawText(QRect(0, titleBand.bottom() + titleSize / 2, width(), titleSize), Qt::AlignCenter,
                   subtitle_);
}

} // namespace bilvano
