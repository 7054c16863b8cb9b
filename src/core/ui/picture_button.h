#pragma once
// The small picture buttons of the record windows (search, statistics, orders, clear,
// copy, delete, ...): a 32 x 32 picture on a raised face, and its pressed form while the
// button is held down. A greyed button shows its picture faded.
#include <QAbstractButton>
#include <QPixmap>

namespace bilvano {

class Pictures;

class PictureButton : public QAbstractButton {
  Q_OBJECT

public:
  // `name` is the picture's name ("Such"); its pressed form is the same name with "Sel".
  // `tip` names what the button does, shown while the mouse rests on it.
  PictureButton(const Pictures& pictures, const std::string& name, const QString& tip, QWidget* parent);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
  QPixmap pressed_;
};

} // namespace bilvano
