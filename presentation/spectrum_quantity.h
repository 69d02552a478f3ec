// The five spectral quantities the spectrum window plots, with their names and units.
//
// Units follow the record: A is the record's acceleration unit ("g", "cm/s^2", "m/s^2" as the
// reader states it, or unknown), SA and PSA are in A, SV and PSV in A·s, SD in A·s². When the
// record was scaled by a factor other than 1 the numbers are in A times that factor, and a
// known unit says so ("g, scaled × 1000"). An unknown unit is "record units" whatever the
// factor: the scaled record's own numbers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "spectra/spectrum.h"

namespace nj {

enum class SpectrumQuantity { kSA, kPSA, kSV, kPSV, kSD };

inline constexpr std::array<SpectrumQuantity, 5> kSpectrumQuantities = {
    SpectrumQuantity::kSA, SpectrumQuantity::kPSA, SpectrumQuantity::kSV, SpectrumQuantity::kPSV,
    SpectrumQuantity::kSD};

// The ordinate of `quantity` among a period's ordinates.
double QuantityValue(const SpectrumValues& ordinates, SpectrumQuantity quantity);

// "SA", "PSA", "SV", "PSV", "SD".
std::string_view QuantitySymbol(SpectrumQuantity quantity);
// "Spectral acceleration", "Pseudo-spectral acceleration", ...
std::string_view QuantityName(SpectrumQuantity quantity);

// The acceleration unit of a CSV unit text ("g", "cm/s^2", "m/s^2", empty when unknown)
// raised by seconds^power (power 0, 1 or 2), for display: "g·s", "cm/s", "m", "record units·s²".
// A known unit scaled by a factor other than 1 gets ", scaled × <factor>".
std::string QuantityUnitText(std::string_view unit_csv_text, int seconds_power,
                             double scale_factor);
// The power of seconds of a quantity's unit: 0 for SA, PSA; 1 for SV, PSV; 2 for SD.
int SecondsPower(SpectrumQuantity quantity);
// "PSA, pseudo-spectral acceleration (g)".
std::string QuantityAxisLabel(SpectrumQuantity quantity, std::string_view unit_csv_text,
                              double scale_factor);

// A number for labels, markers and read-outs: `digits` significant digits, no exponent
// between 1e-4 and 1e6, trailing zeros dropped, "." as separator ("0.0123", "1.926", "2.5e-06").
std::string DisplayNumber(double value, int digits = 4);

}  // namespace nj
