#pragma once
// A menu bar built from a menu definition: one pull-down per title, one action per entry
// (access keys underlined, the shortcut label right-aligned), separator lines. A choice
// is reported by its command number; the window that owns the bar decides what it does.
#include <QMenuBar>

#include <functional>
#include <map>

#include "core/menu_definitions.h"

class QAction;
class QMenu;

namespace bilvano {

class CommandMenuBar : public QMenuBar {
  Q_OBJECT

public:
  explicit CommandMenuBar(const MenuDefinition& definition, QWidget* parent = nullptr);

  // The action of a title (its pull-down's action), an entry or a separator; nullptr for
  // end markers and numbers outside the definition.
  QAction* action(int number) const;
  // The pull-down of a title.
  QMenu* pullDown(int titleNumber) const;

  // Which entries can be chosen at all: the others stay greyed, also after `ungrey`.
  void setAvailability(std::function<bool(int number)> available);

  // Disables every title and entry; `ungrey` enables the titles and the available
  // entries again. Separators stay as they are.
  void grey();
  void ungrey();
  bool greyed() const { return greyed_; }

signals:
  void commandChosen(int number);

private:
  void applyStates();

  std::map<int, QAction*> actions_;
  std::map<int, QMenu*> pullDowns_;
  std::function<bool(int)> available_;
  bool greyed_ = false;
};

} // namespace bilvano
