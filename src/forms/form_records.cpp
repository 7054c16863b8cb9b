/*
 * Supplies the blank records a form print falls back on, and resets its buffers to them. Each
 * function blanks the whole record before setting single fields, since a later fill would
 * overwrite them.
 */
#include "forms/form_records.h"

#include "masterdata/customer_records.h"
#include "masterdata/stock_records.h"
#include "store/record_store.h"

namespace bilvano {

// Clear FLAGS make {KUNDEN.MWST} print "MwSt", not "frei".
Record blankCustomer() {
  Record customer(layout::customer);
  customer.fillWithBlanks();
  customer.setInteger("FLAGS", 0);
  customer.setInteger("SPEZIAL_NR", -1);
  customer.setText("KUNDEN2_NR", "-1");
  return customer;
}

// With the flags at 0, {ARTIKEL.LAGERARTIKEL} and the other two flag variables print "Ja", because
// a set bit means "Nein".
Record blankArticle() {
  Record article(layout::article);
  article.fillWithBlanks();
  article.setInteger("ARTIKELFLAGS", 0);
  article.setNumber("STUECKLISTE", -1);
  return article;
}

Record blankOrder() {
  Record order(layout::order);
  order.fillWithBlanks();
  order.setInteger("KUNDE", -1);
  order.setNumber("OFFEN", 0);
  order.setNumber("BEGLICHEN", 0);
  order.setNumber("POSITION", -1);
  order.setInteger("STATUS", 0);
  return order;
}

Record blankEmployee() {
  Record employee(layout::employee);
  employee.fillWithBlanks();
  employee.setInteger("PERSONALNR", -1);
  employee.setInteger("MITARBEITERFLAGS", 0);
  employee.setInteger("RESERVE619", 0);
  employee.setInteger("RESERVE623", 0);
  return employee;
}

FormRecordBuffers::FormRecordBuffers()
    : secondAddress(newSecondAddress(-1)), supplement(newSupplement(-1)), orderExtension(freshOrderExtension()) {}

// Assigning a fresh object also puts customerNumber and articleNumber back to -1.
void FormRecordBuffers::clear() { *this = FormRecordBuffers(); }

} // namespace bilvano
