// Writing a whole file in one piece, safely: the bytes go to a new temporary file in the same
// folder, which is renamed over the target only when everything is written and flushed, so a
// failure never destroys the file that was there.
// Errors: Cannot create file "<absolute path>". <system reason>   when the file cannot be made;
//         Stream write error                                     when writing fails part-way.
#pragma once

#include <string>
#include <string_view>

namespace nj {

void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace nj
