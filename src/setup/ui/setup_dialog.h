#pragma once
// The small dialog of setzling and kopplung: light grey, centred on the screen, its
// controls placed in dialog units (a quarter of the font's average character width
// across, an eighth of its height down), with the default button (100) at the left, the
// "&Abbruch" button (101) at the right and the program's icon (106) above them.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace bilvano {

class SetupDialog : public QDialog {
  Q_OBJECT
public:
  SetupDialog(const QString& caption, const QString& defaultCaption, QWidget* parent = nullptr);

  QPushButton* defaultButton() const { return defaultButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }

  // Places `widget` at x, y with width and height in dialog units.
  void place(QWidget* widget, int x, int y, int width, int height);
  // Sizes the dialog (dialog units) and centres it on the screen.
  void sizeAndCentre(int width, int height);

signals:
  void defaultPressed();

private:
  QPushButton* defaultButton_;
  QPushButton* cancelButton_;
};

} // namespace bilvano
