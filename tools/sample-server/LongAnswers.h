#pragma once
#include <string>

namespace sampleserver {

class SampleServer;

// Lengthens the answers at `path` to lists of `rows` records, as a server with a very long list would
// send, for tests and benchmarks of long lists: the records the handler there gives, over and over,
// each copy with an id of its own in `idField` (the given id and the copy's row). Everything else in a
// record, its picture addresses included, stays as given, so the copies of one record share its
// pictures. An answer without records stays as it is.
void lengthenAnswers(SampleServer& server, const std::string& path, const std::string& idField, int rows);

}  // namespace sampleserver
