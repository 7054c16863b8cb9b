#pragma once
// The full-screen title of setzling and kopplung: a colour gradient, the title picture
// (the installer's, when the medium has one) and the centred texts in Arial, the title
// drawn twice, offset, as a shadow.
#include <QImage>
#include <QString>
#include <QWidget>

namespace bilvano {

class TitleScreen : public QWidget {
  Q_OBJECT
public:
  TitleScreen(QString subtitle, QImage picture = {}, QWidget* parent = nullptr);

  // Covers the screen (the screen's free area, as the main window does).
  void showCoveringTheScreen();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString subtitle_;
  QImage picture_;
};

// Shows a picture in the place and size the installer gives its title picture.
inline constexpr int kTitlePictureX = 20;
inline constexpr int kTitlePictureY = 160;
inline constexpr int kTitlePictureWidth = 220;
inline constexpr int kTitlePictureHeight = 300;

} // namespace bilvano
