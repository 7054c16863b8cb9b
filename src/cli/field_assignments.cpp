/*
 * Splits each argument at its first '=', looks the name up in the record's layout and stores the
 * value as text or as a number, depending on the field's type. The first argument that fails ends
 * the run, and values set before it stay in the record.
 */
#include "cli/field_assignments.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/numbers.h"

namespace bilvano::cli {

bool assignFields(Record& record, const std::vector<std::string>& assignments, const Context& context) {
  for (const std::string& assignment : assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      context.badInput("Erwartet FELD=WERT, nicht \"" + assignment + "\".");
      return false;
    }
    const std::string name = assignment.substr(0, equals);
    // Only the first '=' separates, so the value may itself contain '='.
    const std::string value = assignment.substr(equals + 1);
    const FieldSpec* field = findField(record.layout(), name);
    if (!field || field->reserved) {
      context.badInput("Das Feld " + name + " gibt es hier nicht.");
      return false;
    }
    if (field->type == FieldType::Text) {
      const auto text = cp1252FromUtf8(value);
      if (!text) {
        context.badInput("Der Wert für " + name + " enthält Zeichen, die nicht gespeichert werden können.");
        return false;
      }
      // Counts bytes after the conversion, so an umlaut takes one place.
      if (text->size() >= field->width) {
        context.badInput(name + " fasst höchstens " + std::to_string(field->width - 1) + " Zeichen.");
        return false;
      }
      record.setText(name, *text);
      continue;
    }
    const auto number = leadingNumber(value);
    // A comma or a unit is refused: neither "12,5" nor "3 kg" passes.
    if (!number || trim(value).find_first_not_of("+-.0123456789eE") != std::string_view::npos) {
      context.badInput("Der Wert für " + name + " ist keine Zahl: \"" + value + "\".");
      return false;
    }
    // Integers are clamped, then cut: 3000000000 becomes 2147483647, 2.9 becomes 2.
    if (field->type == FieldType::Double) record.setNumber(name, *number);
    else record.setInteger(name, static_cast<std::int32_t>(std::clamp(*number, -2147483648.0, 2147483647.0)));
  }
  return true;
}

} // namespace bilvano::cli
