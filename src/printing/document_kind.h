#pragma once
// The kinds of documents a print run hands on: the kind decides what printing does to
// the order's status word (the bit of the document, stock, turnover, date).
namespace bilvano {

enum class DocumentKind : int {
  Invoice = 0,        // invoice, receipt, purchase order
  Other = 1,          // order confirmation, own form, labels, letters, shipping forms
  FirstDunning = 2,   // 2 ... 4: first to third dunning letter
  SecondDunning = 3,
  ThirdDunning = 4,
  Quotation = 8,
  FourthDunning = 9,
  FifthDunning = 10,
  LawyersLetter = 11,
  DeliveryNote = 12,
};

// Whether printing a document of this kind may book the order's stock (and so asks the
// stock question of stock mode "Vor jedem Abbuchen fragen").
constexpr bool booksStock(DocumentKind kind) {
  return kind == DocumentKind::Invoice || kind == DocumentKind::DeliveryNote;
}

} // namespace bilvano
