#pragma once
#include "tools/sample-server/Answer.h"

#include <cstddef>
#include <string>

namespace sampleserver {

// The answer with its list of rows made `rows` long from the rows it holds, repeated in order: what a
// city far larger than the sample one would send. Each copy of a row after the first has an id of its
// own (the row's `idKey` with "-2", "-3" ... appended to a text, or a multiple of a billion added to a
// number), so a client sees that many different records. An answer without rows stays as it was.
Answer lengthened(Answer answer, std::size_t rows, const std::string& idKey);

}  // namespace sampleserver
