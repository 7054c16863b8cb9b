/*
 * Builds the hooks over shared buffers and turnover figures; hooks() hands out pointers to
 * members, so this object must outlive the print that uses them.
 */
#include "forms/document_form_hooks.h"

namespace bilvano {

DocumentFormHooks::DocumentFormHooks(RecordStore& store, const Settings& settings, const Clock& clock,
                                     Desktop& desktop)
    : turnover_(store, settings, clock), records_(store, buffers_, settings, turnover_),
      variables_(buffers_, settings, clock, desktop, turnover_),
      positionTable_(store, buffers_, settings) {}

FormHooks DocumentFormHooks::hooks() { return FormHooks{&records_, &variables_, &positionTable_, nullptr}; }

} // namespace bilvano
