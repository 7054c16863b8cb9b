#include "core/ui/picture_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/toolbar_buttons.h"
#include "core/ui/pictures.h"

namespace bilvano {
namespace {

constexpr int kFace = 40; // the 32-pixel picture with a 4-pixel bevel around it

} // namespace

PictureButton::PictureButton(const Pictures& pictures, const std::string& name, const QString& tip,
                             QWidget* parent)
    : QAbstractButton(parent), picture_(pictures.picture(name)),
      pressed_(pictures.picture(pressedPictureName(name))) {
  setToolTip(tip);
  setAccessibleName(tip);
  // The keyboard works through the menu entries of the same meaning; the buttons would
  // only add six stops between the fields.
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kFace, kFace);
}

QSize PictureButton::sizeHint() const { return {kFace, kFace}; }

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

  const bool down = isDown();
  QPixmap shown = down && !pressed_.isNull() ? pressed_ : picture_;
  if (shown.isNull()) return; // without its picture the button is a plain face; it still works
  if (!isEnabled()) shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
  const QSize size = shown.deviceIndependentSize().toSize();
  const QPoint at((width() - size.width()) / 2 + (down ? 1 : 0), (height() - size.height()) / 2 + (down ? 1 : 0));
  painter.drawPixmap(at, shown);
}

} // namespace bilvano
