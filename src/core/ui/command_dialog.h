#pragma once
// The modal windows that a command runs (record forms, their side forms): an exception
// from what a button starts must not cross Qt's event loop, so it closes the window and
// is thrown on from run(), where the command wrapper reports it. Once the window is
// closing, inputs losing the focus are no edits any more.
#include <QDialog>

#include <exception>
#include <functional>

class QLineEdit;

namespace bilvano {

class CommandDialog : public QDialog {
  Q_OBJECT

public:
  using QDialog::QDialog;

public slots:
  void done(int result) override;

protected:
  // Runs `step`; a failure is kept, the window closes and run() throws it. False then.
  bool guarded(const std::function<void()>& step);
  // Runs the window modally until it is closed and throws a kept failure on. False when
  // the program is ending (the system ends it) rather than the window being closed.
  bool runModally();
  // Keeps `failure` and closes the window once control is back in the event loop (not
  // from inside the paint or the handler that failed); run() throws it. The first one
  // counts.
  void failAfterwards(std::exception_ptr failure);
  bool failed() const { return static_cast<bool>(failure_); }
  bool closing() const { return closing_; }
  // Marks the window as closing, for destructors: QDialog's own hides it afterwards.
  void beginClosing() { closing_ = true; }

private:
  std::exception_ptr failure_;
  bool closing_ = false;
};

// Enter in `edit` goes on to the next input, as on a paper form; the buttons are reached
// by their access keys.
void moveOnWithEnter(QLineEdit* edit);

} // namespace bilvano
