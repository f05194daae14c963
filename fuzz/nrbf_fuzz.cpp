// The MS-NRBF reader on any bytes: it either rejects them with a message or returns a record that
// the writer writes and the reader reads back unchanged.
#include <cstdlib>

#include "platform/storage/nrbf.h"

namespace {

bool SameRecord(const vx::nrbf::ClassRecord& a, const vx::nrbf::ClassRecord& b) {
  if (a.libraryName != b.libraryName || a.className != b.className || a.members.size() != b.members.size())
    return false;
  for (std::size_t i = 0; i < a.members.size(); ++i)
    if (a.members[i].name != b.members[i].name || a.members[i].value != b.members[i].value) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::nrbf::ReadResult read = vx::nrbf::Read({data, size});
  if (!read.record) {
    if (read.error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  const vx::nrbf::ReadResult again = vx::nrbf::Read(vx::nrbf::Write(*read.record));
  if (!again.record || !SameRecord(*read.record, *again.record)) std::abort();
  return 0;
}
