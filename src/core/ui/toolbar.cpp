#include "core/ui/toolbar.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include "core/ui/main_window.h"
#include "core/ui/pictures.h"

namespace bilvano {

namespace {

constexpr qreal kCornerRadius = 6.0;
const QColor kHoverEdge(60, 120, 200);
const QColor kPressedShade(0, 0, 0, 40);
const QColor kPressedEdge(70, 70, 70);
const QColor kTileTop(250, 250, 250);
const QColor kTileBottom(214, 214, 214);
const QColor kTileEdge(128, 128, 128);

QPainterPath tileShape(const QRectF& area) {
  QPainterPath path;
  path.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
  return path;
}

} // namespace

ToolbarButton::ToolbarButton(const ToolbarButtonDefinition& definition, QPixmap picture,
                             QWidget* parent)
    : QAbstractButton(parent), definition_(definition), picture_(std::move(picture)) {
  // The function keys belong to the main window; a button never takes the focus from it.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  // The mouse moving over the button reaches the client area, which shows the button's
  // help text in the status line; without tracking, Qt would drop those moves here.
  setMouseTracking(true);
  setProperty(MainWindow::kStatusHelpProperty, QByteArray::fromStdString(definition.helpText));
  setAccessibleName(QString::fromLatin1(definition.picture));
  setFixedSize(kToolbarButtonSize, kToolbarButtonSize);
}

QSize ToolbarButton::sizeHint() const { return {kToolbarButtonSize, kToolbarButtonSize}; }

void ToolbarButton::enterEvent(QEnterEvent* event) {
  // A greyed button gets no mouse moves, but the mouse entering it still shows its help.
  if (auto* main = qobject_cast<MainWindow*>(window())) main->setStatusText(definition_.helpText);
  QAbstractButton::enterEvent(event);
}

void ToolbarButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();
  const bool down = isDown() || isChecked();

  if (picture_.isNull()) {
    // Without its picture the button is a plain tile; it still works.
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, kTileTop);
    fill.setColorAt(1, kTileBottom);
    painter.setPen(kTileEdge);
    painter.setBrush(fill);
    painter.drawPath(tileShape(area));
  } else if (!isEnabled()) {
    QStyleOption option;
    option.initFrom(this);
    painter.drawPixmap(0, 0, style()->generatedIconPixmap(QIcon::Disabled, picture_, &option));
  } else {
    painter.drawPixmap(down ? 1 : 0, down ? 1 : 0, picture_);
  }

  if (!isEnabled()) return;
  if (down) {
    // Pressed: the face sinks in and darkens a little.
    painter.setPen(QPen(kPressedEdge, 1.5));
    painter.setBrush(kPressedShade);
    painter.drawPath(tileShape(area));
  } else if (underMouse()) {
    painter.setPen(QPen(kHoverEdge, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tileShape(area.adjusted(0.5, 0.5, -0.5, -0.5)));
  }
}

Toolbar::Toolbar(MainWindow& window, const Pictures& pictures) : QObject(&window) {
  int index = 0;
  for (const ToolbarButtonDefinition& definition : toolbarButtons()) {
    auto* button = new ToolbarButton(definition, pictures.picture(definition.picture), window.background());
    const ToolbarPlace place = toolbarPlace(index++);
    button->move(place.x, place.y);
    button->show();
    const int command = definition.command;
    connect(button, &QAbstractButton::clicked, this, [this, command] { emit commandChosen(command); });
    buttons_.push_back(button);
  }
}

ToolbarButton* Toolbar::button(int number) const {
  for (ToolbarButton* button : buttons_)
    if (button->definition().number == number) return button;
  return nullptr;
}

void Toolbar::setAvailability(const std::function<bool(int)>& available) {
  for (ToolbarButton* button : buttons_) button->setEnabled(available(button->definition().command));
}

void Toolbar::press(int number) {
  // click() does nothing on a greyed button.
  if (ToolbarButton* pressed = button(number)) pressed->click();
}

} // namespace bilvano
