// The record processing window's inputs and results, without the window: its field texts read
// into the processing engine's options, the raw and processed record with their velocity,
// displacement and Fourier amplitude spectra, the figures the program reports (PGA, PGV, PGD
// before and after; final velocity and displacement), and the processed record as an opened
// record (its notes saying it is processed and how).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "measures/fourier_spectrum.h"
#include "measures/peak_motion.h"
#include "processing/record_processing.h"
#include "records/record.h"

namespace nj {

// The fields as typed. Empty high-pass or low-pass: no filter; pad "auto", "0" (none) or a
// total length in seconds; taper in seconds at each end (empty or 0: none).
struct ProcessingTexts {
  bool demean = true;
  std::string taper = "0";
  std::string pad = "auto";
  std::string highpass = "0.1";
  std::string lowpass;
  std::string order = "4";
  std::string baseline = "disp6-rest";
  bool strip_pads = false;
};

struct ProcessingReading {
  std::optional<processing::ProcessingOptions> options;
  std::string note;  // the first field that does not read, with its caption; empty otherwise
};

ProcessingReading ReadProcessingTexts(const ProcessingTexts& texts);

// The raw record (integrated from rest) and the processed one, at their own steps and times.
struct ProcessingView {
  double dt = 0;
  std::vector<double> raw_time, raw_acceleration, raw_velocity, raw_displacement;
  FourierAmplitudeSpectrum raw_fourier;
  processing::ProcessedRecord processed;
  std::vector<double> processed_time;
  FourierAmplitudeSpectrum processed_fourier;
  PeakMotion before;
  double pga_after = 0, pgv_after = 0, pgd_after = 0;
  double final_velocity = 0, final_displacement = 0;
};

// Raises the engine's errors (platform/error.h) and the checkpoint's.
ProcessingView ComputeProcessingView(std::span<const double> samples, double dt,
                                     const processing::ProcessingOptions& options);

// The figures, one a line, in `unit` (the record's; "记录单位 record units" when unknown):
//   "PGA 峰值加速度: 312.5 → 298.1 cm/s²" ...
//   "终速度 Final velocity: 0.0001 cm/s   终位移 Final displacement: -0.002 cm"
std::string ProcessingFiguresText(const ProcessingView& view, AccelerationUnit unit);

// The processed record as a record opened in the main window: the processed acceleration at
// its dt and in `unit`, what `source` says of itself, and notes beginning with
// "已处理 Processed: " and the steps.
Record ProcessedAsRecord(const Record& source, const ProcessingView& view, AccelerationUnit unit);

}  // namespace nj
