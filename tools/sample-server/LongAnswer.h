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

class SampleServer;

// Lengthens every answer at `path` so: the handler there gives the rows, and the copies of one row share
// its picture addresses.
void lengthenAnswers(SampleServer& server, const std::string& path, const std::string& idKey,
                     std::size_t rows);

}  // namespace sampleserver
