/*
 * Fills the values of message 0 from a failure and shows it with the abort button.
 */
#include "base/failure_report.h"

#include "base/message_catalogue.h"

namespace bilvano {

void reportFailure(Desktop& desktop, const Failure& failure) {
  MessageValues values;
  values.failureNumber = failure.number();
  values.failureDescription = failure.description();
  showMessage(desktop, 0, ButtonSet::Abort, values);
}

} // namespace bilvano
