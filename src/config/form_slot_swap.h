#pragma once
// While a special list is shown and printed, the form of another slot of the forms table
// stands in the list's slot (the employee's order list prints with "\AUFMIT.FOR" in the
// order-list slot); the old form is put back when the swap ends, on every path.
#include <cstddef>
#include <string>

#include "config/settings.h"

namespace bilvano {

class FormSlotSwap {
public:
  FormSlotSwap(Settings& settings, std::size_t listSlot, std::size_t formSlot)
      : settings_(settings), slot_(listSlot), kept_(settings.forms[listSlot]) {
    settings_.forms[listSlot] = settings_.forms[formSlot];
  }
  ~FormSlotSwap() { settings_.forms[slot_] = kept_; }
  FormSlotSwap(const FormSlotSwap&) = delete;
  FormSlotSwap& operator=(const FormSlotSwap&) = delete;

private:
  Settings& settings_;
  std::size_t slot_;
  std::string kept_;
};

} // namespace bilvano
