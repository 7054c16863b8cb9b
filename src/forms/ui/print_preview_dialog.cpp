/*
 * Runs the page producer into images, shows them with paging and zoom, and runs the producer again
 * on a real device when the user prints or saves a PDF. The images are made once in the
 * constructor. Buttons, keys and the page box change the current page or the zoom and end in
 * updatePage, which brings the controls and the picture in line with that state. Since printing
 * draws the job anew, the producer has to be callable more than once. A complete print or PDF sets
 * the printed flag and closes the dialog.
 */
#include "forms/ui/print_preview_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "platform/qt/qt_image_device.h"
#include "platform/qt/qt_printer_device.h"

namespace bilvano {
namespace {

struct ZoomChoice {
  PrintPreviewDialog::Zoom zoom;
  const char* caption;
  double percent; // 0: fitted to the window
};
// The order matters: scaleFor indexes this table with the Zoom value, the rows of the zoom box
// follow it, and zoomIn and zoomOut need the percentages to rise. A new step has to go to the same
// place here and in the enum.
constexpr std::array<ZoomChoice, 8> kZoomChoices = {{
    {PrintPreviewDialog::Zoom::WholePage, "Ganze Seite", 0},
    {PrintPreviewDialog::Zoom::PageWidth, "Seitenbreite", 0},
    {PrintPreviewDialog::Zoom::Percent50, "50 %", 50},
    {PrintPreviewDialog::Zoom::Percent75, "75 %", 75},
    {PrintPreviewDialog::Zoom::Percent100, "100 %", 100},
    {PrintPreviewDialog::Zoom::Percent125, "125 %", 125},
    {PrintPreviewDialog::Zoom::Percent150, "150 %", 150},
    {PrintPreviewDialog::Zoom::Percent200, "200 %", 200},
}};

// The room around the page inside the scroll area, in screen pixels.
constexpr int kPageMargin = 12;

// The system's print dialog.
bool askSystemPrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  return dialog.exec() == QDialog::Accepted;
}

// The system's save dialog for a PDF file.
QString askPdfPath(QWidget* parent) {
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF speichern"), QString(),
                                              QStringLiteral("PDF-Dateien (*.pdf)"));
  // "Liste" becomes "Liste.pdf", while "Liste.PDF" stays. The empty path of a cancelled dialog
  // stays empty, which is how savePdf recognises it.
  if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  return path;
}

QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(false);
  return button;
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(PageProducer producer, const QString& jobName, QWidget* parent)
    : QDialog(parent), producer_(std::move(producer)), jobName_(jobName), chooser_(askSystemPrinter),
      pdfChooser_(askPdfPath) {
  setObjectName(QStringLiteral("printPreview"));
  setWindowTitle(jobName_.isEmpty() ? QStringLiteral("Druckvorschau")
                                    : QStringLiteral("Druckvorschau – %1").arg(jobName_));
  // The widgets have to exist before showPage, which updates them.
  buildWindow();

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Drawn as a 600-dpi printer draws and reduced to the preview's resolution.
  QtImageDevice device(kPreviewDpi, QtPdfDevice::kDefaultDpi, QImage::Format_RGB16);
  // The result is not looked at here: the pages that were drawn are shown even if the job broke
  // off.
  if (producer_) producer_(device);
  pages_ = device.takePages();
  QApplication::restoreOverrideCursor();

  // A window of about the size of a page fitted to three quarters of the screen height.
  if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    const int height = available.height() * 9 / 10;
    // With 1000 pixels of available height the window is 900 high and 900 * 3 / 4 + 80 = 755 wide,
    // but at most nine tenths of the available width.
    resize(std::min(available.width() * 9 / 10, height * 3 / 4 + 80), height);
  }
  showPage(1);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

// Blocks until the window is closed. The result tells whether the job went out completely, to a
// printer or into a file.
bool PrintPreviewDialog::preview(PageProducer producer, QWidget* parent, const QString& jobName) {
  PrintPreviewDialog dialog(std::move(producer), jobName, parent);
  dialog.exec();
  return dialog.printed();
}

void PrintPreviewDialog::buildWindow() {
  first_ = toolButton(QStringLiteral("|<<"), QStringLiteral("Erste Seite"), this);
  previous_ = toolButton(QStringLiteral("<"), QStringLiteral("Vorige Seite (Bild auf)"), this);
  next_ = toolButton(QStringLiteral(">"), QStringLiteral("Nächste Seite (Bild ab)"), this);
  last_ = toolButton(QStringLiteral(">>|"), QStringLiteral("Letzte Seite"), this);
  first_->setObjectName(QStringLiteral("firstPage"));
  previous_->setObjectName(QStringLiteral("previousPage"));
  next_->setObjectName(QStringLiteral("nextPage"));
  last_->setObjectName(QStringLiteral("lastPage"));

  auto* pageLabel = new QLabel(QStringLiteral("&Seite"), this);
  pageNumber_ = new QSpinBox(this);
  pageNumber_->setObjectName(QStringLiteral("pageNumber"));
  pageNumber_->setMinimum(1);
  pageNumber_->setAlignment(Qt::AlignRight);
  // The page changes when the entry is finished, so typing 12 does not show page 1 on the way.
  pageNumber_->setKeyboardTracking(false);
  pageLabel->setBuddy(pageNumber_);
  pageTotal_ = new QLabel(this);
  pageTotal_->setObjectName(QStringLiteral("pageTotal"));

  auto* zoomLabel = new QLabel(QStringLiteral("&Zoom"), this);
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName(QStringLiteral("zoom"));
  for (const ZoomChoice& choice : kZoomChoices) zoomBox_->addItem(QString::fromUtf8(choice.caption));
  zoomLabel->setBuddy(zoomBox_);
  zoomOut_ = toolButton(QStringLiteral("–"), QStringLiteral("Verkleinern (Strg+Minus)"), this);
  zoomIn_ = toolButton(QStringLiteral("+"), QStringLiteral("Vergrößern (Strg+Plus)"), this);
  zoomOut_->setObjectName(QStringLiteral("zoomOut"));
  zoomIn_->setObjectName(QStringLiteral("zoomIn"));

  printButton_ = new QPushButton(QStringLiteral("&Drucken..."), this);
  printButton_->setObjectName(QStringLiteral("print"));
  pdfButton_ = new QPushButton(QStringLiteral("Als &PDF speichern…"), this);
  pdfButton_->setObjectName(QStringLiteral("savePdf"));
  // Qt makes push buttons in a dialog autoDefault. All three are switched off, otherwise Enter in
  // the page box would press one of them.
  pdfButton_->setAutoDefault(false);
  closeButton_ = new QPushButton(QStringLiteral("Schl&ießen"), this);
  closeButton_->setObjectName(QStringLiteral("close"));
  printButton_->setAutoDefault(false);
  closeButton_->setAutoDefault(false);

  auto* bar = new QHBoxLayout;
  bar->addWidget(first_);
  bar->addWidget(previous_);
  bar->addWidget(pageLabel);
  bar->addWidget(pageNumber_);
  bar->addWidget(pageTotal_);
  bar->addWidget(next_);
  bar->addWidget(last_);
  bar->addSpacing(24);
  bar->addWidget(zoomLabel);
  bar->addWidget(zoomOut_);
  bar->addWidget(zoomBox_);
  bar->addWidget(zoomIn_);
  bar->addStretch(1);
  bar->addWidget(printButton_);
  bar->addWidget(pdfButton_);
  bar->addWidget(closeButton_);

  // Created without a parent, because setWidget below hands it to the scroll area, which then owns
  // it.
  page_ = new QLabel;
  page_->setObjectName(QStringLiteral("page"));
  page_->setAlignment(Qt::AlignCenter);
  page_->setFrameShape(QFrame::Box);
  page_->setLineWidth(1);
  page_->setStyleSheet(QStringLiteral("QLabel#page { background: white; border: 1px solid #404040; }"));
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("pageArea"));
  area_->setAlignment(Qt::AlignCenter);
  area_->setWidget(page_);
  // The label keeps the size updatePage gives it, and the area scrolls when that is larger than
  // the window.
  area_->setWidgetResizable(false);
  area_->setBackgroundRole(QPalette::Dark);
  // Without focus here, the area does not use up the page keys that keyPressEvent handles.
  area_->setFocusPolicy(Qt::NoFocus);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(area_, 1);

  connect(first_, &QToolButton::clicked, this, &PrintPreviewDialog::firstPage);
  connect(previous_, &QToolButton::clicked, this, &PrintPreviewDialog::previousPage);
  connect(next_, &QToolButton::clicked, this, &PrintPreviewDialog::nextPage);
  connect(last_, &QToolButton::clicked, this, &PrintPreviewDialog::lastPage);
  connect(pageNumber_, &QSpinBox::valueChanged, this, &PrintPreviewDialog::showPage);
  // activated is sent for a choice by the user and not for setCurrentIndex, so updatePage can set
  // the row without starting setZoom again.
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int index) { setZoom(kZoomChoices[static_cast<std::size_t>(index)].zoom); });
  connect(zoomOut_, &QToolButton::clicked, this, &PrintPreviewDialog::zoomOut);
  connect(zoomIn_, &QToolButton::clicked, this, &PrintPreviewDialog::zoomIn);
  connect(printButton_, &QPushButton::clicked, this, &PrintPreviewDialog::print);
  connect(pdfButton_, &QPushButton::clicked, this, &PrintPreviewDialog::savePdf);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes a page number from 1 and keeps an index from 0. Numbers outside are clamped: with 3 pages,
// 0 shows the first and 9 the third.
void PrintPreviewDialog::showPage(int number) {
  if (pages_.empty()) {
    current_ = 0;
  } else {
    current_ = std::clamp(number, 1, pageCount()) - 1;
  }
  updatePage();
}

void PrintPreviewDialog::setZoom(Zoom zoom) {
  zoom_ = zoom;
  updatePage();
}

void PrintPreviewDialog::zoomIn() {
  // From a fitted page to the next fixed step above what is shown.
  for (const ZoomChoice& choice : kZoomChoices) {
    // Scales are compared because a fitted page has no percentage of its own: fitted at 60 %, it
    // goes to 75 %. The margin of a thousandth keeps rounding from making the current step count
    // as larger than itself. At the largest step nothing happens.
    if (choice.percent > 0 && scaleFor(choice.zoom) > scale_ * 1.001) {
      setZoom(choice.zoom);
      return;
    }
  }
}

void PrintPreviewDialog::zoomOut() {
  // Goes through the table backwards, so the first smaller step found is the nearest one: a page
  // fitted at 60 % goes to 50 %.
  for (auto choice = kZoomChoices.rbegin(); choice != kZoomChoices.rend(); ++choice) {
    if (choice->percent > 0 && scaleFor(choice->zoom) < scale_ * 0.999) {
      setZoom(choice->zoom);
      return;
    }
  }
}

// Returns the factor from pixels of the preview image to screen pixels.
double PrintPreviewDialog::scaleFor(Zoom zoom) const {
  const ZoomChoice& choice = kZoomChoices[static_cast<std::size_t>(zoom)];
  // 100 % shows the page at its size on paper, as far as the screen knows its own size.
  const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  // On a 96-dpi screen, 50 % gives 48 / kPreviewDpi.
  if (choice.percent > 0) return choice.percent / 100.0 * screenDpi / kPreviewDpi;
  // The first page sets the fit for all pages. Without pages a fixed size is used, since front()
  // needs an element.
  const QSize pageSize = pages_.empty() ? QSize(1240, 1754) : pages_.front().size();
  // This is the viewport without scroll bars, so the fit does not change with bars that happen to
  // be visible.
  const QSize room = area_->maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
  const double fitWidth = std::max(room.width(), 50) / static_cast<double>(pageSize.width());
  if (zoom == Zoom::PageWidth) {
    // Leave room for the vertical scroll bar the page will need.
    const int bar = area_->verticalScrollBar()->sizeHint().width();
    return std::max(room.width() - bar, 50) / static_cast<double>(pageSize.width());
  }
  // The smaller factor lets both sides fit: a page of 1000 x 1400 in a room of 800 x 700 gets
  // min(0.8, 0.5) = 0.5. The floor of 50 pixels keeps the factor positive in a tiny window.
  return std::min(fitWidth, std::max(room.height(), 50) / static_cast<double>(pageSize.height()));
}

// Can be called at any time after buildWindow; it derives everything from pages_, current_ and
// zoom_.
void PrintPreviewDialog::updatePage() {
  const bool any = !pages_.empty();
  const int count = pageCount();
  {
    // Changing the maximum or the value would send valueChanged, which calls showPage and with it
    // this method again.
    const QSignalBlocker block(pageNumber_);
    pageNumber_->setMaximum(std::max(count, 1));
    pageNumber_->setValue(any ? currentPage() : 1);
  }
  pageNumber_->setEnabled(count > 1);
  pageTotal_->setText(any ? QStringLiteral("von %1").arg(count) : QStringLiteral("– keine Seite –"));
  first_->setEnabled(any && current_ > 0);
  previous_->setEnabled(any && current_ > 0);
  next_->setEnabled(any && current_ + 1 < count);
  last_->setEnabled(any && current_ + 1 < count);
  printButton_->setEnabled(any);
  pdfButton_->setEnabled(any);
  zoomBox_->setCurrentIndex(static_cast<int>(zoom_));

  // Has to be set before the zoom buttons below, which compare it with the smallest and largest
  // step.
  scale_ = scaleFor(zoom_);
  zoomOut_->setEnabled(any && scale_ > scaleFor(Zoom::Percent50) * 1.001);
  zoomIn_->setEnabled(any && scale_ < scaleFor(Zoom::Percent200) * 0.999);
  if (!any) {
    page_->setPixmap(QPixmap());
    page_->setText(QStringLiteral("Der Druck hat keine Seite ergeben."));
    page_->adjustSize();
    return;
  }
  const QImage& image = pages_[static_cast<std::size_t>(current_)];
  const QSize shown(std::max(1, qRound(image.width() * scale_)), std::max(1, qRound(image.height() * scale_)));
  // Scaled from the kept image each time, so repeated zooming does not blur the page further.
  page_->setPixmap(QPixmap::fromImage(image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  // Two more pixels in each direction make room for the border of one pixel on every side.
  page_->resize(shown + QSize(2, 2));
}

void PrintPreviewDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The two fitted zooms depend on the window size; a fixed percentage does not and needs no new
  // picture.
  if (zoom_ == Zoom::WholePage || zoom_ == Zoom::PageWidth) updatePage();
}

// A key handled here returns at once. The others, such as Home without Ctrl, go on to QDialog,
// which also closes the window on Escape.
void PrintPreviewDialog::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
  case Qt::Key_PageDown: nextPage(); return;
  case Qt::Key_PageUp: previousPage(); return;
  case Qt::Key_Home:
    if (control) { firstPage(); return; }
    break;
  case Qt::Key_End:
    if (control) { lastPage(); return; }
    break;
  case Qt::Key_Plus:
    if (control) { zoomIn(); return; }
    break;
  case Qt::Key_Minus:
    if (control) { zoomOut(); return; }
    break;
  default: break;
  }
  QDialog::keyPressEvent(event);
}

void PrintPreviewDialog::print() {
  if (pages_.empty() || !producer_) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // Page size and job name are set before the chooser is called, so its dialog starts from them. A
  // refusal there leaves the preview open with nothing printed.
  printer.setDocName(jobName_);
  if (!chooser_ || !chooser_(printer, this)) return;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool done = false;
  {
    // The block ends the life of the device before the result is reported or the dialog closes.
    QtPrinterDevice device(printer);
    done = producer_(device);
  }
  QApplication::restoreOverrideCursor();
  // After a failure the preview stays open and printed_ is not set, so the user can try again.
  if (!done) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("Der Druck wurde nicht vollständig ausgeführt."));
    return;
  }
  printed_ = true;
  accept();
}

void PrintPreviewDialog::savePdf() {
  if (pages_.empty() || !producer_ || !pdfChooser_) return;
  const QString path = pdfChooser_(this);
  if (path.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool done = false;
  QString failure;
  {
    QtPdfDevice device(path);
    // The file counts as done when the producer finished and the device also reports it written;
    // written() is not asked after a failed run.
    done = producer_(device) && device.written();
    // Fetched inside the block, because the device no longer exists after it.
    failure = device.errorText();
  }
  QApplication::restoreOverrideCursor();
  if (!done) {
    QMessageBox::warning(this, windowTitle(),
                         failure.isEmpty() ? QStringLiteral("Die PDF-Datei wurde nicht vollständig geschrieben.")
                                           : failure);
    return;
  }
  // A saved PDF counts as printed for the caller of preview.
  printed_ = true;
  accept();
}

} // namespace bilvano
