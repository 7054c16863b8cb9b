#pragma once
// For window tests: where a screenshot of a window goes (the build's screenshots folder,
// made when missing), so that what a test drove can be looked at afterwards.
#include <QDir>
#include <QString>

namespace bilvano::testing {

inline QString screenshotPath(const QString& name) {
  QDir().mkpath(QStringLiteral(BILVANO_SCREENSHOTS));
  return QStringLiteral(BILVANO_SCREENSHOTS "/") + name;
}

} // namespace bilvano::testing
