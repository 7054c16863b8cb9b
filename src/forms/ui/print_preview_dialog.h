#pragma once
// The print preview: the pages of a print job drawn as images, one at a time, with page
// forward and back, zoom, "Drucken", which asks for a printer and prints the same job on
// it, and "Als PDF speichern…", which writes the same job into a PDF file. Any print command can show its output here:
//
//   PrintPreviewDialog::preview([&](PrintDevice& device) {
//     return printForm(device, jobName, formPath, records, environment, job);
//   }, parentWindow, QStringLiteral("Rechnung 4711"));
//
// The producer runs a whole job on the device it is handed (start, pages, end) and says
// whether the job was ended normally. It is called once for the preview and once more
// for each print, so it must only draw: effects of printing (status bits, counters)
// belong to the caller, after preview() reports that the pages were printed.
#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

#include "platform/print_device.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace bilvano {

using PageProducer = std::function<bool(PrintDevice& device)>;

class PrintPreviewDialog : public QDialog {
  Q_OBJECT

public:
  // The resolution the pages are drawn at for the preview.
  static constexpr int kPreviewDpi = 150;

  // Draws the pages at once; the window shows the first page, fitted to the window.
  PrintPreviewDialog(PageProducer producer, const QString& jobName, QWidget* parent = nullptr);
  ~PrintPreviewDialog() override;

  // Shows the preview modally; true when the pages were printed from it.
  static bool preview(PageProducer producer, QWidget* parent, const QString& jobName = QString());

  // How "Drucken" gets its printer: the system's print dialog unless replaced. The chooser
  // sets the printer up and returns false when the user cancelled.
  using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
  void setPrinterChooser(PrinterChooser chooser) { chooser_ = std::move(chooser); }
  // How "Als PDF speichern…" gets its file: the system's save dialog unless replaced. An
  // empty path: the user cancelled.
  using PdfPathChooser = std::function<QString(QWidget* parent)>;
  void setPdfPathChooser(PdfPathChooser chooser) { pdfChooser_ = std::move(chooser); }

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int currentPage() const { return current_ + 1; } // from 1; 0 when there is no page
  const QImage& pageImage(int number) const { return pages_.at(static_cast<std::size_t>(number - 1)); }
  // Screen pixels per page pixel of the page shown.
  double scale() const { return scale_; }
  bool printed() const { return printed_; }

  // The zoom choices, in the order of the zoom box.
  enum class Zoom { WholePage, PageWidth, Percent50, Percent75, Percent100, Percent125, Percent150, Percent200 };
  void setZoom(Zoom zoom);
  Zoom zoom() const { return zoom_; }

public slots:
  void showPage(int number); // from 1; clamped to the pages there are
  void firstPage() { showPage(1); }
  void previousPage() { showPage(currentPage() - 1); }
  void nextPage() { showPage(currentPage() + 1); }
  void lastPage() { showPage(pageCount()); }
  void zoomIn();
  void zoomOut();
  // Asks for a printer and prints the job on it; the window closes when it is printed.
  void print();
  // Asks for a PDF file and writes the job into it; the window closes when it is written.
  void savePdf();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void buildWindow();
  void updatePage();
  double scaleFor(Zoom zoom) const;

  PageProducer producer_;
  QString jobName_;
  std::vector<QImage> pages_;
  int current_ = 0;
  Zoom zoom_ = Zoom::WholePage;
  double scale_ = 1.0;
  bool printed_ = false;
  PrinterChooser chooser_;
  PdfPathChooser pdfChooser_;

  QToolButton* first_ = nullptr;
  QToolButton* previous_ = nullptr;
  QSpinBox* pageNumber_ = nullptr;
  QLabel* pageTotal_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  QToolButton* zoomIn_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QPushButton* pdfButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QScrollArea* area_ = nullptr;
  QLabel* page_ = nullptr;
};

} // namespace bilvano
