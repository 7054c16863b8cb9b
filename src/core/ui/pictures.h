#pragma once
// The pictures the program ships (toolbar, chart kinds, the small buttons of the record
// windows and their pressed forms): drawn as SVG, compiled into the program, rendered
// once at start and released when the program ends.
#include <QPixmap>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace bilvano {

class Pictures {
public:
  // Renders every picture named in core/toolbar_buttons.h at its own size, for a screen
  // of this pixel ratio.
  explicit Pictures(qreal devicePixelRatio = 1.0);

  // The picture by name; a null pixmap when it could not be loaded (its button then shows
  // no picture and still works).
  QPixmap picture(const std::string& name) const;

  // Where a picture is read from.
  static QString resourcePath(const std::string& name);

  // Renders one picture file; null when it cannot be read.
  static QPixmap render(const QString& path, qreal devicePixelRatio);

private:
  std::map<std::string, QPixmap> pictures_;
};

} // namespace bilvano
