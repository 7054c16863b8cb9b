#pragma once
// Purchase work computes every amount from net purchase prices plus VAT, whatever the
// sales side has chosen: while a purchase flow runs, the VAT price mode (settings byte 3)
// reads "zuzüglich Umsatzsteuer"; the mode chosen is put back when the flow ends, on every
// path, so it is never written to the configuration file.
#include <cstdint>

#include "config/settings.h"

namespace bilvano {

class NetPriceMode {
public:
  explicit NetPriceMode(Settings& settings)
      : settings_(settings), kept_(settings.bytes[settingsbyte::VatPriceMode]) {
    settings_.bytes[settingsbyte::VatPriceMode] = 1;
  }
  ~NetPriceMode() { settings_.bytes[settingsbyte::VatPriceMode] = kept_; }
  NetPriceMode(const NetPriceMode&) = delete;
  NetPriceMode& operator=(const NetPriceMode&) = delete;

private:
  Settings& settings_;
  std::uint8_t kept_;
};

} // namespace bilvano
