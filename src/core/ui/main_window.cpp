#include "core/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "core/key_translation.h"
#include "core/logo_placement.h"
#include "platform/qt/qt_text.h"

namespace bilvano {

namespace {

const QColor kLightGrey(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kLight(255, 255, 255);
const QColor kText(0, 0, 0);

// Room between the sunken frame and the status text.
constexpr int kStatusTextIndent = 4;

MainKey mainKeyOf(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
    return static_cast<MainKey>(static_cast<int>(MainKey::F1) + (qtKey - Qt::Key_F1));
  if (qtKey == Qt::Key_Escape) return MainKey::Escape;
  return MainKey::Other;
}

} // namespace

// The client area: background and logo. Moving the mouse over it sets the idle text; over
// a toolbar button (whose own moves come here as well) the button's help text; over
// anything else the text stays.
class MainBackground : public QWidget {
public:
  explicit MainBackground(MainWindow& window) : QWidget(&window), window_(window) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    window_.paintBackground(painter, event->rect());
  }
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override {
    window_.layOutStatusLine();
    QWidget::resizeEvent(event);
  }

private:
  MainWindow& window_;
};

// The status line draws itself only; it covers its box completely, so redrawing it never
// repaints the background behind it.
class StatusLineView : public QWidget {
public:
  StatusLineView(MainWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    window_.paintStatusLine(painter);
  }

private:
  MainWindow& window_;
};

void MainBackground::mouseMoveEvent(QMouseEvent* event) {
  const QWidget* child = childAt(event->position().toPoint());
  if (!child || child == window_.statusView_) {
    window_.setStatusText(cp1252(kIdleStatusUtf8));
  } else {
    const QVariant help = child->property(MainWindow::kStatusHelpProperty);
    if (help.isValid()) window_.setStatusText(help.toByteArray().toStdString());
  }
  QWidget::mouseMoveEvent(event);
}

MainWindow::MainWindow(Desktop& desktop, int screenWidth, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), font_(makeMainFont(screenWidth)) {
  setWindowTitle(toQString(bilvano::windowTitle()));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kLightGrey);
  setPalette(palette);

  background_ = new MainBackground(*this);
  statusView_ = new StatusLineView(*this, background_);
  setCentralWidget(background_);
  setFocusPolicy(Qt::StrongFocus);

  // The desktop session ends (log off, shut down): the program may only go with the
  // user's consent, and then in order, like any confirmed exit.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (!manager.allowsInteraction()) {
      confirmQuit(); // no question allowed: save and go
      return;
    }
    const bool mayEnd = sessionMayEnd();
    manager.release();
    if (!mayEnd) manager.cancel();
  });
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::background() const { return background_; }

QRect MainWindow::statusLineGeometry() const { return statusView_->geometry(); }

void MainWindow::setLogo(const QImage& logo) {
  logo_ = logo;
  scaledLogo_ = QPixmap();
  background_->update();
}

void MainWindow::setStatusText(const std::string& text) {
  status_.setText(text);
  if (status_.needsRedraw()) statusView_->update();
}

void MainWindow::drawStatusLine() {
  if (status_.needsRedraw()) statusView_->repaint();
}

void MainWindow::showCoveringTheScreen() {
  // Without a window manager "maximised" is only a wish and the window would open at its
  // small default size: it gets the screen's free area first.
  if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
  showMaximized();
}

void MainWindow::repaintMainWindow() { background_->update(); }

void MainWindow::layOutStatusLine() {
  const StatusBox box = statusBox(background_->width(), background_->height());
  statusView_->setGeometry(box.left, box.top, box.width, box.height);
}

void MainWindow::paintBackground(QPainter& painter, const QRect& area) {
  painter.fillRect(area, kLightGrey);
  if (logo_.isNull()) return;
  const auto placed =
      placeLogo(logo_.width(), logo_.height(), background_->width(), background_->height());
  if (!placed) return;
  const QSize size(placed->width, placed->height);
  if (scaledLogo_.size() != size) {
    scaledLogo_ = QPixmap::fromImage(
        size == logo_.size()
            ? logo_
            : logo_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  painter.drawPixmap(placed->x, placed->y, scaledLogo_);
}

void MainWindow::paintStatusLine(QPainter& painter) {
  ++statusPaints_;
  const QRect box = statusView_->rect();
  painter.fillRect(box, kLightGrey);
  // Sunken: shadow along the top and left, light along the bottom and right.
  painter.setPen(kShadow);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(kLight);
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());

  painter.setFont(font_);
  painter.setPen(kText);
  const QRect textArea = box.adjusted(kStatusTextIndent, 1, -2, -1);
  painter.setClipRect(textArea);
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   toQString(status_.markDrawn()));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const KeyResult result =
      translateKey(mainKeyOf(event->key()), event->modifiers().testFlag(Qt::AltModifier));
  switch (result.action) {
  case MainAction::ToolbarButton:
    emit toolbarButton(result.button);
    event->accept();
    return;
  case MainAction::CloseRequest:
    event->accept();
    requestClose();
    return;
  case MainAction::None:
    break;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close box, Alt+F4 from the window manager, the window menu: the exit question
  // decides. Once it was answered "Ja" the window may go.
  if (quitting_) {
    event->accept();
    return;
  }
  event->ignore();
  requestClose();
}

bool MainWindow::requestClose() {
  if (quitting_) return true;
  if (!exitConfirmed(desktop_)) return false;
  confirmQuit();
  return true;
}

bool MainWindow::sessionMayEnd() { return requestClose(); }

void MainWindow::confirmQuit() {
  quitting_ = true;
  emit quitRequested();
}

QFont makeMainFont(int screenWidth) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  // 16 pixels from the top of the highest to the bottom of the lowest character.
  int pixelSize = kMainFontHeight;
  font.setPixelSize(pixelSize);
  while (pixelSize > 6 && QFontMetrics(font).height() > kMainFontHeight)
    font.setPixelSize(--pixelSize);
  const int natural = std::max(QFontMetrics(font).averageCharWidth(), 1);
  const int wanted = mainFontCharacterWidth(screenWidth);
  font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * wanted / natural)), 1, 4000));
  return font;
}

QImage loadCompanyLogo(const std::optional<std::filesystem::path>& file) {
  if (!file) return QImage();
  QImage logo(QFile::decodeName(QByteArray::fromStdString(file->native())));
  return logo; // null when unreadable
}

} // namespace bilvano
