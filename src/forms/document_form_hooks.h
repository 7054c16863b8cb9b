#pragma once
// The hooks a print of a document plugs into the fill pass: loading its records, the
// variables and the position table, all over one set of record buffers. Every form print
// (preview, printer, PDF, PNG pages, bilvano-cli fill) makes one of these for its records.
#include "config/settings.h"
#include "forms/document_records.h"
#include "forms/form_fill.h"
#include "forms/form_records.h"
#include "forms/form_variables.h"
#include "forms/position_table.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

class DocumentFormHooks {
public:
  DocumentFormHooks(RecordStore& store, const Settings& settings, const Clock& clock, Desktop& desktop);
  DocumentFormHooks(const DocumentFormHooks&) = delete;
  DocumentFormHooks& operator=(const DocumentFormHooks&) = delete;

  FormHooks hooks();
  const FormRecordBuffers& buffers() const { return buffers_; }
  FormRecordBuffers& buffers() { return buffers_; }

private:
  FormRecordBuffers buffers_;
  TurnoverFigures turnover_;
  DocumentRecords records_;
  FormVariables variables_;
  PositionTable positionTable_;
};

} // namespace bilvano
