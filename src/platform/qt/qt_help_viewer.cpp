/*
 * Shows the pages of a help book in one top-level window that is built on demand and reused while
 * it stays open. Each request checks the page number, hands over the book and then sets the
 * browser's address. The browser fetches the page text through its resource loader, which turns
 * the address back into an index into the book, so links, history and window title share one
 * numbering from 0. The book must therefore be in place before the address is set.
 */
#include "platform/qt/qt_help_viewer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt/qt_text.h"

#include <algorithm>

namespace bilvano {

namespace {

QUrl pageUrl(std::size_t page) {
  return QUrl(QString::fromLatin1(kHelpLinkScheme) + QLatin1Char(':') + QString::number(page));
}

const char* const kPageStyle =
    "h1 { font-size: 15pt; font-weight: bold; color: #1f3c6e; margin-bottom: 8px; }"
    "h2 { font-size: 11pt; font-weight: bold; color: #1f3c6e; margin-top: 12px; }"
    "p, li { margin-top: 3px; margin-bottom: 3px; }"
    "a { color: #0b57a4; }"
    "p.hinweis { background-color: #fff3c4; }";

// The page area: the pages of the book are its documents, addressed as "hilfe:n".
class HelpBrowser : public QTextBrowser {
public:
  using QTextBrowser::QTextBrowser;

  HelpBook book;

  // Gives -1 for another scheme, a path that is not a number or an index outside the book: with 5
  // pages, 4 is accepted and 5 is not. Callers may index the book with any other result.
  int pageOf(const QUrl& url) const {
    if (url.scheme() != QLatin1String(kHelpLinkScheme)) return -1;
    bool ok = false;
    const int page = url.path().toInt(&ok);
    return ok && page >= 0 && page < static_cast<int>(book.pages.size()) ? page : -1;
  }

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == QLatin1String(kHelpLinkScheme)) {
      const int page = pageOf(name);
      return page < 0 ? QString() : toQString(book.pages[static_cast<std::size_t>(page)].html);
    }
    // The help file names no outside files: nothing else is loaded.
    Q_UNUSED(type);
    return QVariant();
  }
};

} // namespace

class HelpWindow : public QWidget {
public:
  explicit HelpWindow(const QString& caption) : QWidget(nullptr, Qt::Window), caption_(caption) {
    // Closing destroys the window, which clears the viewer's QPointer, so the next request builds
    // a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("bilvanoHelp"));

    contents_ = new QPushButton(QStringLiteral("&Inhalt"));
    back_ = new QPushButton(QStringLiteral("&Zurück"));
    forward_ = new QPushButton(QStringLiteral("&Vorwärts"));
    for (QPushButton* button : {contents_, back_, forward_}) button->setAutoDefault(false);
    browser_ = new HelpBrowser;
    // Set before the first page loads, because a document applies its default style sheet only to
    // HTML inserted afterwards.
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(kPageStyle));
    browser_->document()->setDocumentMargin(12);
    browser_->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(contents_, &QPushButton::clicked, browser_, [this] { browser_->setSource(pageUrl(0)); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    // Keeps the title in step however the page was reached, by link, button or history.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& url) { updateTitle(browser_->pageOf(url)); });
    back_->setEnabled(false);
    forward_->setEnabled(false);

    resize(620, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect free = screen->availableGeometry();
      // Near the right edge, but never left of the usable area: with free.right() at 1919 and a
      // width of 620 the window starts at 1275.
      move(std::max(free.right() - width() - 24, free.left()), free.top() + 90);
    }
  }

  void showBook(HelpBook book, std::size_t page) {
    browser_->book = std::move(book);
    const QUrl url = pageUrl(page);
    // The address may be unchanged although the book is new, so the text has to be fetched again.
    if (browser_->source() == url)
      browser_->reload();
    else
      browser_->setSource(url, QTextDocument::HtmlResource);
    // Older entries hold page numbers that may mean other pages in the new book; clearing also
    // disables both history buttons.
    browser_->clearHistory();
    updateTitle(currentPage());
  }

  QTextBrowser* browser() const { return browser_; }
  int currentPage() const { return browser_->pageOf(browser_->source()); }

private:
  void updateTitle(int page) {
    setWindowTitle(page < 0 ? caption_
                            : caption_ + QStringLiteral(" - ") +
                                  toQString(browser_->book.pages[static_cast<std::size_t>(page)].title));
  }

  QString caption_;
  HelpBrowser* browser_;
  QPushButton* contents_;
  QPushButton* back_;
  QPushButton* forward_;
};

QtHelpViewer::QtHelpViewer(QString caption) : caption_(std::move(caption)) {}

QtHelpViewer::~QtHelpViewer() { quit(); }

bool QtHelpViewer::show(HelpBook book, std::size_t page) {
  // Refused before anything is touched, so an open window keeps its book and page.
  if (book.pages.empty() || page >= book.pages.size()) return false;
  if (!window_) window_ = new HelpWindow(caption_);
  window_->showBook(std::move(book), page);

  // Asked from inside a dialog, which blocks every other window of the program: the help
  // window belongs to that dialog while it is open, so the user can read and click in it.
  window_->winId();
  // The native handle exists only once winId() has created it, which matters before the first
  // show.
  if (QWindow* handle = window_->windowHandle()) {
    QWidget* modal = QApplication::activeModalWidget();
    // Without a modal dialog the parent is reset to null, which releases the window from an
    // earlier dialog.
    handle->setTransientParent(modal && modal != window_ ? modal->window()->windowHandle() : nullptr);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return true;
}

void QtHelpViewer::quit() {
  if (window_) {
    window_->close(); // deletes itself
    // Closing only schedules the deletion for the event loop, which may no longer run; deleting
    // here ends the window at once. The QPointer is then null, so a second call does nothing.
    delete window_.data();
  }
}

QWidget* QtHelpViewer::window() const { return window_.data(); }

QTextBrowser* QtHelpViewer::browser() const { return window_ ? window_->browser() : nullptr; }

int QtHelpViewer::currentPage() const { return window_ ? window_->currentPage() : -1; }

} // namespace bilvano
