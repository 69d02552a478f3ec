// A suite's record offered to the spectrum window, to be overlaid on the record the main window
// shows: its samples as read, brought into the main window's working unit (times the suite's
// scale), at the record's own time step.
#pragma once

#include <optional>

#include "presentation/spectrum_result.h"
#include "presentation/suite_inputs.h"

namespace nj {

// The factor is the suite's scale times the conversion of the record's unit into
// `working_unit`; the scale alone when either is unknown (the record stays in its own unit,
// which the spectrum window's records table names). `unit` is the record's own, as for a
// record the main window opened; `import_scale` the factor. `unscaled` shares the loaded
// record's samples (no copy) and `samples` is left empty: they are scaled only if the record is
// overlaid (SamplesFor).
SpectrumRecord OfferedRecord(const LoadedRecordPtr& loaded,
                             std::optional<AccelerationUnit> working_unit);

}  // namespace nj
