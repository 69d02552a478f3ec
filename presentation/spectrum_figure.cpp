// Titles and proposed file names of spectrum figures.
#include "presentation/spectrum_figure.h"

#include "presentation/record_summary.h"

namespace nj {

namespace {

// Joins the dampings at four significant digits, with the separator only between entries: {0.05,
// 0.1} and "_" give "0.05_0.1".
std::string DampingList(const std::vector<double>& dampings, std::string_view separator) {
  std::string text;
  for (std::size_t d = 0; d < dampings.size(); ++d) {
    if (d) text += separator;
    text += DisplayNumber(dampings[d], 4);
  }
  return text;
}

}  // namespace

std::string FigureTitle(std::string_view record_path, SpectrumQuantity quantity, bool tripartite,
                        const std::vector<double>& dampings) {
  std::string title = FileNameOf(record_path) + " — ";
  if (tripartite)
    title += "三联谱 Tripartite PSV, SD, PSA";
  else
    title += std::string(QuantitySymbol(quantity)) + " " + std::string(QuantityName(quantity));
  return title + ", ξ = " + DampingList(dampings, ", ");
}

std::string FigureFileName(std::string_view record_path, SpectrumQuantity quantity, bool tripartite,
                           const std::vector<double>& dampings) {
  std::string stem = FileNameOf(record_path);
  const std::size_t dot = stem.find_last_of('.');
  // A dot in first place is no suffix: cutting there would leave an empty stem.
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  std::string name =
      stem + "_" +
      (tripartite ? std::string("tripartite") : std::string(QuantitySymbol(quantity))) + "_xi" +
      DampingList(dampings, "_");
  for (char& c : name) {
    // Plain char may be signed, which would make UTF-8 bytes negative. Every byte of a multi-byte
    // character is 0x80 or more, so such characters stay whole.
    const unsigned char byte = static_cast<unsigned char>(c);
    const bool safe = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    // Replaced one for one, so the length stays the same: "RSN1 Syl" becomes "RSN1_Syl".
    if (!safe) c = '_';
  }
  return name;
}

}  // namespace nj
