#pragma once
// Running a modal window with its own event loop, as every command's window runs.
class QDialog;

namespace bilvano {

// Runs `dialog` modally until it closes; true then (accepted or rejected alike). False when
// the program's event loops were told to end while it was open (the system ends the
// program): the dialog is hidden and the end is passed on to the main loop, which would
// otherwise start afresh and wait.
bool execUntilClosed(QDialog& dialog);

} // namespace bilvano
