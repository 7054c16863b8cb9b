#pragma once
#include "base/failure.h"
#include "platform/desktop.h"

namespace bilvano {

// Message 0 with the failure's number and description and the " &Abbruch " button: how
// the main loop reports a command that a run-time failure abandoned.
void reportFailure(Desktop& desktop, const Failure& failure);

} // namespace bilvano
