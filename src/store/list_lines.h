#pragma once
// The text lines of the list windows: a header and one line per record, columns joined by
// "|", in the three display modes of settings byte 8.
#include <string>

#include "store/record.h"

namespace bilvano {

enum class ListMode { Fixed = 0, Compressed = 1, TrueLength = 2 };

enum class ListKind { Customers, Articles, Stock, Orders, Employees };

// Windows-1252 header of a list.
std::string listHeader(ListKind kind, ListMode mode);

// The line of one customer.
std::string customerLine(const Record& customer, ListMode mode);
// The line of one article with its stock record (articles first for the article list,
// stock first for the stock lists).
std::string articleLine(const Record& article, const Record& stock, ListMode mode);
std::string stockLine(const Record& article, const Record& stock, ListMode mode);

// The line of one order with its customer; `statusName` is the status as the order lists
// name it, "**gelöscht**" for a deleted order (Windows-1252).
std::string orderLine(const Record& order, const Record& customer, const std::string& statusName, ListMode mode);
// The line of one employee of the commission list.
std::string employeeLine(const Record& employee, ListMode mode);

// The rule under the header: 111 "-".
std::string listRule();

} // namespace bilvano
