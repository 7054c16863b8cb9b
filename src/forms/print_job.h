#pragma once
// The state of one running print job that the fill pass, the page renderer and the job
// around them (document and list printing) share: the cancel flag that the progress
// window's "&Abbruch" sets, the page-accepted flag of the last page eject, and the page
// counter that the progress window shows. One PrintJob lives for the whole job, over all
// copies and documents.
#include <functional>

namespace bilvano {

struct PrintJob {
  // Set when the user pressed "&Abbruch"; the caller aborts the job instead of ending it.
  bool cancelled = false;
  // Whether the printer took the last page. The job owner sets it when the job starts;
  // every page eject stores its result here. Once clear, no further page is printed.
  bool pageAccepted = true;
  // The progress window's page counter: 1 when the job starts, +1 after every page.
  int pageCounter = 1;

  // The state of a job that starts now: nothing cancelled, the first page to come.
  void restart() {
    cancelled = false;
    pageAccepted = true;
    pageCounter = 1;
  }

  // Asked once per placeholder, table row and rendered line: true when "&Abbruch" has been
  // pressed since the last call. Empty: never.
  std::function<bool()> cancelRequested;
  // Called after every page with the new page counter, for the progress window.
  std::function<void(int pageCounter)> pageDone;

  // Polls the window system: asks cancelRequested and sets the cancel flag.
  void poll() {
    if (cancelRequested && cancelRequested()) cancelled = true;
  }
};

} // namespace bilvano
