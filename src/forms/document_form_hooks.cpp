#include "forms/document_form_hooks.h"

namespace bilvano {

DocumentFormHooks::DocumentFormHooks(RecordStore& store, const Settings& settings, const Clock& clock,
                                     Desktop& desktop)
    : records_(store, buffers_), variables_(buffers_, settings, clock, desktop) {}

FormHooks DocumentFormHooks::hooks() { return FormHooks{&records_, &variables_, nullptr, nullptr}; }

} // namespace bilvano
