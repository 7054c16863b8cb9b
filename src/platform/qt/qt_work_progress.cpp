/*
 * Shows the progress of a long run in an application-modal window and remembers a press of its
 * button. QtWorkProgress fills the public fields of ProgressWindow, and paintEvent draws from
 * them. update() only queues a repaint, so it is processEvents in cancelRequested that lets both
 * the painting and the click through. A run that calls show without polling cancelRequested leaves
 * the window standing still.
 */
#include "platform/qt/qt_work_progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include "base/cp1252.h"
#include "platform/qt/qt_text.h"

namespace bilvano {

// The window: light grey, the count line on text row 1, the bar and the percentage on
// row 4, "Abbruch" centred 30 pixels above the bottom.
class ProgressWindow : public QWidget {
public:
  explicit ProgressWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setWindowModality(Qt::ApplicationModal);
    const QFontMetrics metrics(font());
    lineHeight_ = metrics.height();
    setFixedSize(50 * metrics.averageCharWidth(), 12 * lineHeight_);
    move(50, 50);
    cancel_ = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry((width() - 140) / 2, height() - 30, 140, 25);
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { cancelled = true; });
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
  }

  bool cancelled = false;
  QString countLine;
  QString percent;
  double ratio = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(QRect(0, lineHeight_, width(), lineHeight_), Qt::AlignCenter, countLine);
    const QRect bar(20, 3 * lineHeight_ + lineHeight_ / 2, width() - 40, 2 * lineHeight_);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(bar);
    QRect filled = bar.adjusted(1, 1, 0, 0);
    // The fill stays inside the black frame, so one pixel is taken off the width: a 360 pixel bar
    // at ratio 0.25 gets 89 (359 * 0.25, cut down). The clamp keeps a ratio above 1 from painting
    // over the frame.
    filled.setWidth(static_cast<int>(std::clamp(ratio, 0.0, 1.0) * (bar.width() - 1)));
    painter.fillRect(filled, QColor(0, 0, 128));
    // The percentage reads white over the filled part and black over the rest.
    painter.setPen(Qt::black);
    painter.drawText(bar, Qt::AlignCenter, percent);
    painter.setClipRect(filled);
    painter.setPen(Qt::white);
    painter.drawText(bar, Qt::AlignCenter, percent);
  }

private:
  QPushButton* cancel_ = nullptr;
  int lineHeight_ = 16;
};

namespace {
// Milliseconds since the first call, from one timer shared by all windows. The 32-bit value wraps
// after about 49 days.
std::uint32_t ticks() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<std::uint32_t>(timer.elapsed());
}
} // namespace

QtWorkProgress::QtWorkProgress(QWidget* parent) : parent_(parent) {}
// Defined where ProgressWindow is a complete type, as the unique_ptr needs it for deleting.
QtWorkProgress::~QtWorkProgress() = default;

void QtWorkProgress::open(const std::string& cp1252Title) {
  window_ = std::make_unique<ProgressWindow>(parent_);
  window_->setWindowTitle(toQString(cp1252Title.empty() ? cp1252("ZAV-Vizirov arbeitet...") : cp1252Title));
  // display_ outlives the single window, so what an earlier run left in it is cleared.
  display_.reset();
  window_->show();
  // Polled a few times so the window is drawn before the work begins.
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

void QtWorkProgress::setTitle(const std::string& cp1252Title) {
  if (window_) window_->setWindowTitle(toQString(cp1252Title));
}

void QtWorkProgress::show(double done, double total) {
  if (!window_) return;
  if (!window_->isActiveWindow()) window_->raise();
  window_->countLine = toQString(ProgressDisplay::countLine(done, total));
  // The count line is renewed on every call, the bar and percentage only when display_ reports a
  // change worth showing for this time.
  if (display_.update(done, total, ticks())) {
    window_->ratio = display_.ratio();
    window_->percent = toQString(display_.percentText());
  }
  window_->update();
}

bool QtWorkProgress::cancelRequested() {
  QApplication::processEvents();
  // Without an open window the answer is false, so a press is forgotten once close() has dropped
  // the window.
  return window_ && window_->cancelled;
}

void QtWorkProgress::close() { window_.reset(); }

QWidget* QtWorkProgress::window() const { return window_.get(); }

} // namespace bilvano
