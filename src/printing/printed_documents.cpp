#include "printing/printed_documents.h"

#include <memory>

#include "orders/document_effects.h"

namespace bilvano {

AfterPrinted recordPrintedDocuments(RecordStore& store, const Settings& settings, const Clock& clock) {
  // The run asked message 25 before its first page; its answer comes with every order.
  auto stockAnswer = std::make_shared<bool>(false);
  auto effects = std::make_shared<DocumentEffects>(
      DocumentEffectsServices{store, settings, clock.today(), [stockAnswer] { return *stockAnswer; }});
  return [effects, stockAnswer](const PrintedOrder& printed) {
    *stockAnswer = printed.bookStock;
    effects->apply(printed.kind, printed.record);
  };
}

} // namespace bilvano
