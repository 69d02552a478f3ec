// Numbers in the synthesis room's messages and notes: the shortest decimal text that reads back
// to the double, with "." whatever the locale ("0.3", "1e-05").
#pragma once

#include <string>

namespace nj {

std::string NumberText(double value);

}  // namespace nj
