/*
 * Builds Qt menus from a menu definition and keeps what it made in two maps keyed by the
 * definition's numbers. Choosing an entry emits its number through commandChosen. Greying and
 * availability are separate inputs; applyStates combines them and runs again whenever one of them
 * is set.
 */
#include "core/ui/command_menu_bar.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/qt_text.h"

namespace bilvano {

// The predicate starts out accepting every number, because calling an empty std::function would
// throw if grey or ungrey ran before setAvailability.
CommandMenuBar::CommandMenuBar(const MenuDefinition& definition, QWidget* parent)
    : QMenuBar(parent), available_([](int) { return true; }) {
  for (const PullDown& pullDown : pullDowns(definition)) {
    QMenu* menu = addMenu(toQString(pullDown.title));
    actions_[pullDown.number] = menu->menuAction();
    pullDowns_[pullDown.number] = menu;
    for (const MenuEntry& entry : pullDown.entries) {
      if (entry.kind == MenuItemKind::Separator) {
        actions_[entry.number] = menu->addSeparator();
        continue;
      }
      // Qt shows the text after a tab right-aligned, as the shortcut column. The label is
      // only a label: the function keys reach their commands through the toolbar buttons.
      QString text = toQString(entry.text);
      if (!entry.label.empty()) text += QLatin1Char('\t') + toQString(entry.label);
      QAction* action = menu->addAction(text);
      const int number = entry.number;
      // The number is captured by value, since the loop's entry reference is gone when the action
      // fires.
      connect(action, &QAction::triggered, this, [this, number] { emit commandChosen(number); });
      actions_[number] = action;
    }
  }
}

QAction* CommandMenuBar::action(int number) const {
  const auto found = actions_.find(number);
  return found == actions_.end() ? nullptr : found->second;
}

QMenu* CommandMenuBar::pullDown(int titleNumber) const {
  const auto found = pullDowns_.find(titleNumber);
  return found == pullDowns_.end() ? nullptr : found->second;
}

void CommandMenuBar::setAvailability(std::function<bool(int)> available) {
  available_ = std::move(available);
  applyStates();
}

void CommandMenuBar::grey() {
  greyed_ = true;
  applyStates();
}

void CommandMenuBar::ungrey() {
  greyed_ = false;
  applyStates();
}

void CommandMenuBar::applyStates() {
  for (const auto& [number, action] : actions_) {
    if (action->isSeparator()) continue;
    // Titles skip the predicate, so a pull-down still opens when all its entries are unavailable.
    const bool title = pullDowns_.count(number) != 0;
    action->setEnabled(!greyed_ && (title || available_(number)));
  }
}

} // namespace bilvano
