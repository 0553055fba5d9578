// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_types.h"

namespace records {

namespace {

// The leading fields of a record followed by `count` fields of one width.
std::vector<int> LeadingThenRepeated(std::vector<int> leading, int count, int width) {
  leading.insert(leading.end(), count, width);
  return leading;
}

// The caption of a leading field, or the numbered name of one of the repeated fields behind them.
QString LeadingThenNumbered(std::initializer_list<const char*> leading, const char* repeated,
                            int k) {
  if (k < int(leading.size())) return QString::fromUtf8(leading.begin()[k]);
  return QStringLiteral("%1 %2").arg(QString::fromUtf8(repeated)).arg(k - int(leading.size()) + 1);
}

}  // namespace

AudioRecord::AudioRecord() : FixedRecord(LeadingThenRepeated({22, 22}, kTracks, 34)) {}

CdRecord::CdRecord() : FixedRecord(LeadingThenRepeated({22, 22}, kTracks, 36)) {}

LoanRecord::LoanRecord() : FixedRecord(LeadingThenRepeated({50, 10, 10}, kTitles, 34)) {}

NotesPage::NotesPage() : FixedRecord({2200}) {}

// Tracks 1 to 10 are side A of the cassette, 11 to 20 side B.
QString AudioRecord::fieldName(int k) const {
  if (k <= Title) return k == Author ? QStringLiteral("Autor") : QStringLiteral("Název");
  const int track = k - Title;
  return track <= kTracks / 2 ? QStringLiteral("Strana A, skladba %1").arg(track)
                              : QStringLiteral("Strana B, skladba %1").arg(track - kTracks / 2);
}

QString CdRecord::fieldName(int k) const {
  return LeadingThenNumbered({"Název", "Typ záznamu"}, "Skladba", k);
}

QString LoanRecord::fieldName(int k) const {
  return LeadingThenNumbered({"Název půjčovny", "Datum vypůjčky", "Termín vrácení"},
                             "Vypůjčený titul", k);
}

QString NotesPage::fieldName(int) const {
  return QStringLiteral("Poznámky");
}

}  // namespace records
