// The exact method of inelastic_response.h for one oscillator, its step maps built once and
// used for any yield deformation (a constant-ductility search runs one oscillator many times).
#pragma once

#include <span>
#include <vector>

#include "inelastic/inelastic_response.h"

namespace nj {

class ExactInelastic {
 public:
  // The oscillator must pass CheckInelasticOscillator; dt > 0.
  ExactInelastic(const InelasticOscillator& oscillator, double dt, Refinement refinement);

  InelasticRun Run(std::span<const double> samples, double uy, const InelasticWants& wants) const;

  // Sub-steps per step of the record.
  int SubSteps() const { return record_.ns; }

 private:
  friend class ExactRunner;
  // The steps of one time grid: the record's (dt, ns sub-steps) or free vibration's.
  struct Grid {
    long double dt = 0;
    int ns = 1;
    std::vector<long double> times;  // the sub-samples' times in the step, the last = dt
    std::vector<double> elastic;     // 8 per sub-sample, from the start of the step
    double elastic_chain[8] = {};    // one sub-step of length dt/ns, elastic
    double yield[8] = {};            // one sub-step of length dt/ns, yield branch
    bool fast = false;               // the maps may be used (else every step is pieced)
  };
  Grid MakeGrid(double dt, int ns) const;

  InelasticOscillator o_;
  long double omega_, c_, k_yield_;  // w, 2*xi*w, alpha*w^2
  double minus_c_, minus_w2_;        // as the elastic engine holds them
  Grid record_, free_;
};

}  // namespace nj
