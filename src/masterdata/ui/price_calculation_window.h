#pragma once
// The price calculation window "Kalkulationsformular": EK shown, and for each of the
// three sales prices its margin, net and gross price as inputs. Leaving a changed input
// recomputes its line; " Ü&bernehmen " hands the prices to the article form.
#include "core/ui/command_dialog.h"

#include <array>
#include <functional>
#include <string>

#include "masterdata/price_calculation.h"

class QLineEdit;
class QPushButton;

namespace bilvano {

class Desktop;

class PriceCalculationWindow : public CommandDialog {
  Q_OBJECT

public:
  PriceCalculationWindow(PriceCalculation& calculation, Desktop& desktop,
                         std::function<void(const std::string& topic)> showHelp, QWidget* parent = nullptr);
  ~PriceCalculationWindow() override;

  // Runs modally; true when taken over (" Ü&bernehmen "). A failure is thrown on.
  bool run();

  // Cell 0 ... 9 (0 is EK, shown but not edited).
  QLineEdit* cell(int index) const { return cells_.at(static_cast<std::size_t>(index)); }
  QPushButton* button(const QString& caption) const;

private:
  bool takeCell(int index);
  bool takeCells();
  void showCells();

  PriceCalculation& calculation_;
  Desktop& desktop_;
  std::function<void(const std::string& topic)> showHelp_;
  std::array<QLineEdit*, PriceCalculation::kCells> cells_{};
  std::vector<QPushButton*> buttons_;
  bool showing_ = false;
  bool taken_ = false;
};

} // namespace bilvano
