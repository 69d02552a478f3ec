// The five spectral quantities the spectrum window plots, with their names and units.
//
// Units follow the record: A is the record's acceleration unit (g, cm/s², m/s² as the reader
// states it, or unknown), SA and PSA are in A, SV and PSV in A·s, SD in A·s². A factor that
// converts the record into another unit (980.665 for g into cm/s², ...) puts the numbers in that
// unit; any other factor is said ("g ×1000"). An unknown unit is "record units"
// whatever the factor: the scaled record's own numbers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/record.h"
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
// "谱加速度 spectral acceleration", "拟谱加速度 pseudo-spectral acceleration", ...
std::string_view QuantityName(SpectrumQuantity quantity);

// The record's acceleration unit times seconds^power (power 0, 1 or 2) as the scaled numbers
// are in, for display: "g·s", "cm/s", "m", "记录单位 record units·s²"; a known unit scaled by a
// factor that converts into no unit gets " ×<factor>" ("g ×1000").
std::string QuantityUnitText(AccelerationUnit unit, int seconds_power, double scale_factor);
// The power of seconds of a quantity's unit: 0 for SA, PSA; 1 for SV, PSV; 2 for SD.
int SecondsPower(SpectrumQuantity quantity);
// "PSA 拟谱加速度 pseudo-spectral acceleration (g)".
std::string QuantityAxisLabel(SpectrumQuantity quantity, AccelerationUnit unit,
                              double scale_factor);

// A number for labels, markers and read-outs: `digits` significant digits, no exponent
// between 1e-4 and 1e6, trailing zeros dropped, "." as separator ("0.0123", "1.926", "2.5e-06").
std::string DisplayNumber(double value, int digits = 4);

}  // namespace nj
