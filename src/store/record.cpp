/*
 * Gives named, typed access to the bytes of one record. Every accessor first asks field() for the
 * offset and type in the layout, then decodes or encodes in place, so there is no second copy to
 * keep in step. The layout is held by pointer and must outlive the record. Code that fills bytes()
 * directly must keep the layout's length, since the accessors rely on its offsets.
 */
#include "store/record.h"

#include <stdexcept>

#include "base/cp1252.h"
#include "store/field_codec.h"

namespace bilvano {

Record::Record(const RecordLayout& layout) : layout_(&layout), bytes_(layout.length, '\0') {}

void Record::fillWithBlanks() { bytes_.assign(layout_->length, ' '); }

// Asking for Int32 also accepts the two narrower integers, and the caller then switches on the
// type actually found. Text and Double must match exactly.
const FieldSpec& Record::field(std::string_view name, FieldType expected) const {
  const FieldSpec* spec = findField(*layout_, name);
  const bool integerWanted = expected == FieldType::Int32;
  const bool typeFits = spec && (spec->type == expected ||
                                 (integerWanted && (spec->type == FieldType::Int8 ||
                                                    spec->type == FieldType::Int16)));
  // A wrong name or type is a programming error, caught by the tests of every caller.
  if (!typeFits)
    throw std::logic_error(std::string("no field ") + std::string(name) + " of that type in the " +
                           layout_->kind + " layout");
  return *spec;
}

std::string Record::text(std::string_view name) const {
  const auto& f = field(name, FieldType::Text);
  return std::string(trimRight(getText(bytes_, f.offset, f.width)));
}

std::string Record::untrimmedText(std::string_view name) const {
  const auto& f = field(name, FieldType::Text);
  return getText(bytes_, f.offset, f.width);
}

void Record::setText(std::string_view name, std::string_view value) {
  const auto& f = field(name, FieldType::Text);
  putText(bytes_, f.offset, f.width, value);
}

std::int32_t Record::integer(std::string_view name) const {
  const auto& f = field(name, FieldType::Int32);
  switch (f.type) {
  // The cast makes the byte signed on every platform: 0xFF reads as -1, not 255.
  case FieldType::Int8: return static_cast<std::int8_t>(bytes_[f.offset]);
  case FieldType::Int16: return getInt16(bytes_, f.offset);
  default: return getInt32(bytes_, f.offset);
  }
}

void Record::setInteger(std::string_view name, std::int32_t value) {
  const auto& f = field(name, FieldType::Int32);
  switch (f.type) {
  // Narrower fields keep only the low bits, so the value must fit: 300 in an Int8 field would read
  // back as 44.
  case FieldType::Int8: bytes_[f.offset] = static_cast<char>(value); break;
  case FieldType::Int16: putInt16(bytes_, f.offset, static_cast<std::int16_t>(value)); break;
  default: putInt32(bytes_, f.offset, value); break;
  }
}

double Record::number(std::string_view name) const {
  return getDouble(bytes_, field(name, FieldType::Double).offset);
}

void Record::setNumber(std::string_view name, double value) {
  putDouble(bytes_, field(name, FieldType::Double).offset, value);
}

bool Record::isDeleted() const {
  return layout_->deletionKey && text(layout_->deletionKey) == deletedMarker();
}

void Record::markDeleted() {
  // The marker replaces what the key field held; the other fields stay readable.
  if (layout_->deletionKey) setText(layout_->deletionKey, deletedMarker());
}

} // namespace bilvano
