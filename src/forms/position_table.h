#pragma once
// The position table of a document: "{RECHNUNG.n row}" becomes up to n rows, one per
// line item of the order, each made from the row template with its column tokens
// ([POS], [ARTIKELNUMMER], [BEZEICHNUNG], [ANZAHL], [EPREIS], [GESAMTPREIS], ...)
// replaced. The table adds up the line totals, the discounts and the VAT of each class,
// and when line items remain it leaves continuation marks in the totals; the fill pass
// then prints the whole form again for the next page, where {ZWISCHENSUMME} carries the
// subtotal over.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "config/settings.h"
#include "forms/form_fill.h"
#include "forms/form_records.h"
#include "store/record_store.h"

namespace bilvano {

class PositionTable : public PositionTableBuilder {
public:
  // Reads the line items, articles, direct articles and stock records of `store`; puts
  // each line's article and stock record into `buffers` (article variables after the
  // table name its last line's article) and reads the customer's VAT exemption there.
  PositionTable(RecordStore& store, FormRecordBuffers& buffers, const Settings& settings);

  // Throws Failure when a record file cannot be read.
  std::optional<std::string> build(const BlockRequest& request, FormPrintState& state, PrintJob& job) override;

private:
  struct Line;
  Line readLine(double reference);
  std::string buildRow(std::string_view rowTemplate, const Line& line, FormPrintState& state,
                       std::optional<std::size_t>& descriptionColumn);
  void addUp(const Line& line, FormPrintState& state);
  void finish(FormPrintState& state);

  RecordStore& store_;
  FormRecordBuffers& buffers_;
  const Settings& settings_;
  // The line items printed in this form print: a chain that runs in a circle (a damaged
  // file) ends where it comes back, instead of printing pages for ever.
  std::unordered_set<std::int64_t> printed_;
};

} // namespace bilvano
