#pragma once
// The records one form print reads: the customer with its second address and
// supplementary record, the article with its stock record, the order with its extension
// and its employee. They are loaded once when the print starts; the position table puts
// each line item's article and stock record into the same buffers, so article variables
// placed after a table name the article of its last line.
#include "masterdata/stock_records.h"
#include "store/record.h"

namespace bilvano {

// Records as a form print reads a record that is missing, deleted or free: blanks, every
// reference "none", flags clear, amounts 0 (a stock record reads as gapStock()).
Record blankCustomer();
Record blankArticle();
Record blankOrder();
Record blankEmployee();

struct FormRecordBuffers {
  Record customer = blankCustomer();
  Record secondAddress;
  Record supplement;
  Record article = blankArticle();
  Record stock = gapStock();
  Record order = blankOrder();
  Record orderExtension;
  Record employee = blankEmployee();

  // The record numbers of the customer and the article the print is about (-1: none);
  // the turnover figures are computed for them.
  double customerNumber = -1;
  double articleNumber = -1;

  FormRecordBuffers();
  // Every buffer blank again, no customer, no article.
  void clear();
};

} // namespace bilvano
