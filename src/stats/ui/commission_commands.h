#pragma once
// The commission evaluations of the employee management: "&Provisionsliste" (every
// employee's commission for a period, in the list window) and "&Auftragsliste" (one
// employee's orders of a period, in the order list window, printed with the employee
// order-list form).
#include <cstdint>

class QWidget;

namespace bilvano {

class Application;
class Pictures;

// Asks the period, computes every employee's commission and shows the employees; with no
// employee, message 52. Throws Failure when a file cannot be read.
void showCommissionList(Application& application, QWidget* parent);

// Asks the period, computes the commission of employee record `employee` and shows its
// orders of the period; an order picked opens in the order form. While the list is shown
// the employee order-list form stands in the order-list slot of the forms table; the old
// form is back when the list closes, on every path. Throws Failure.
void showEmployeeOrderList(Application& application, const Pictures& pictures, QWidget* parent,
                           std::int64_t employee);

} // namespace bilvano
