// A window that follows the record the main window shows and the field texts it is computed
// from (the spectrum window). The main window knows only this: its owner (the workbench) hands
// it a factory that makes the follower when the user first asks for it, and the main window
// hands every record and text change over to what the factory made.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "presentation/analysis_texts.h"
#include "presentation/spectrum_result.h"

namespace nj {

class RecordFollower {
 public:
  virtual ~RecordFollower() = default;

  // The main window imported or opened a record.
  virtual void SetRecord(const SpectrumRecord& record) = 0;
  // The same with the texts that came with the record (its dt): one change, not two.
  virtual void SetRecord(const SpectrumRecord& record, const AnalysisTexts& texts) = 0;
  // The dt, damping or factor text changed.
  virtual void SetAnalysisTexts(const AnalysisTexts& texts) = 0;
  // The period text (Edit1) changed.
  virtual void SetMarkerText(const std::string& text) = 0;
  // Shows the window, raises it above the others and activates it.
  virtual void ShowRaised() = 0;
};

// Makes the follower from the main window's texts and its period text at that moment.
using RecordFollowerFactory = std::function<std::unique_ptr<RecordFollower>(
    const AnalysisTexts& texts, const std::string& marker_text)>;

}  // namespace nj
