// The number of cores the programs share their work among.
#pragma once

namespace nj {

// The cores std::thread::hardware_concurrency reports (at least 1), asked once per process:
// the system answers by reading a file, which costs a program that computes one small record
// more than the answer is worth when asked again and again.
unsigned CoreCount();

}  // namespace nj
