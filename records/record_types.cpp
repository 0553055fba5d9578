#include "records/record_types.h"

namespace records {

namespace {

// The leading fields of a record followed by `count` fields of one width.
std::vector<int> LeadingThenRepeated(std::vector<int> leading, int count, int width) {
  leading.insert(leading.end(), count, width);
  return leading;
}

}  // namespace

AudioRecord::AudioRecord() : FixedRecord(LeadingThenRepeated({22, 22}, kTracks, 34)) {}

CdRecord::CdRecord() : FixedRecord(LeadingThenRepeated({22, 22}, kTracks, 36)) {}

LoanRecord::LoanRecord() : FixedRecord(LeadingThenRepeated({50, 10, 10}, kTitles, 34)) {}

NotesPage::NotesPage() : FixedRecord({2200}) {}

}  // namespace records
