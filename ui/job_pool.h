// The threads the windows' jobs run on (spectra, processing, inelastic, synthesis): a pool of
// their own, not Qt's global one, which Qt's raster painting also uses and waits for. A long job
// in the global pool of a one-core machine would hold the painting of every window until it
// ended (and a job a test holds would hold it for good). At least four threads, so that the
// jobs of one window (the spectrum, its marker, a preview, an overlay) do not wait for each
// other; each job's engine starts its own threads for the work itself.
#pragma once

class QThreadPool;

namespace nj {

QThreadPool& JobPool();

}  // namespace nj
