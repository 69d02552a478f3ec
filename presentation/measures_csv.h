// Ground-motion measures and Fourier amplitude spectra as CSV text, as `nj-sdof-suite measures`
// writes them:
//
//   record,unit,dt,npts,PGA,time_PGA,PGV,PGD,arias,D5_75,D5_95,bracketed,effective,CAV,CAV5,SI,ASI
//   record,unit,frequency,FAS
//
// `record` is the record's name as given, `unit` the unit of the values (the record's unit
// times any scale). PGA in unit, PGV, CAV, CAV5 and FAS in unit*s, PGD and SI in unit*s^2, ASI
// in unit*s, arias in m/s, dt, times and durations in s, frequency in Hz. A measure that is not
// available is an empty cell. Numbers are the shortest text that reads back to the same
// double, written with "." whatever the locale; fields are quoted as in spectrum_csv.h; lines
// end with LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "measures/fourier_spectrum.h"
#include "measures/ground_motion_measures.h"

namespace nj {

inline constexpr std::string_view kMeasuresCsvHeader =
    "record,unit,dt,npts,PGA,time_PGA,PGV,PGD,arias,D5_75,D5_95,bracketed,effective,CAV,CAV5,SI,"
    "ASI\n";
inline constexpr std::string_view kFourierCsvHeader = "record,unit,frequency,FAS\n";

void AppendMeasuresCsvRow(std::string& out, std::string_view record, std::string_view unit,
                          double dt, std::size_t npts, const GroundMotionMeasures& measures);

// One row per frequency, in ascending order.
void AppendFourierCsvRows(std::string& out, std::string_view record, std::string_view unit,
                          const FourierAmplitudeSpectrum& spectrum);

}  // namespace nj
