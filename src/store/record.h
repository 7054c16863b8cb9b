#pragma once
// One record in memory: its bytes exactly as on disk, read and written through the
// fields of its layout.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_layout.h"

namespace bilvano {

class Record {
public:
  // A record of `layout` filled with zero bytes, as the buffers are at start.
  explicit Record(const RecordLayout& layout);

  const RecordLayout& layout() const { return *layout_; }
  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

  // Blanks over the whole length: the first step of every new record, so bytes that no
  // field uses and never-written text fields read as blanks.
  void fillWithBlanks();

  // The text of a field, up to its NUL, trailing blanks removed.
  std::string text(std::string_view field) const;
  // The text of a field up to its NUL with its trailing blanks, as a form prints it when
  // told to keep them.
  std::string untrimmedText(std::string_view field) const;
  void setText(std::string_view field, std::string_view value);

  // Int8, Int16 and Int32 fields.
  std::int32_t integer(std::string_view field) const;
  void setInteger(std::string_view field, std::int32_t value);

  // Double fields.
  double number(std::string_view field) const;
  void setNumber(std::string_view field, double value);

  // A record whose key field holds "**gelöscht**"; layouts without such a key never are.
  bool isDeleted() const;
  void markDeleted();

private:
  const FieldSpec& field(std::string_view name, FieldType expected) const;

  const RecordLayout* layout_;
  std::string bytes_;
};

} // namespace bilvano
