// SPDX-License-Identifier: GPL-3.0-or-later
// Any search text and field bytes: the test on bytes agrees with the test on the text a box
// shows, and a search text cut out of a field always finds that field.
#include <algorithm>

#include "fuzz/fuzz_folder.h"
#include "records/codepage.h"
#include "records/text_match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  if (size < 2) return 0;
  const QByteArrayView input(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
  const qsizetype split = std::min<qsizetype>(data[0], input.size());
  const QByteArrayView needleBytes = input.first(split);
  QByteArrayView field = input.sliced(split);
  if (const qsizetype end = field.indexOf('\0'); end >= 0) field = field.first(end);
  const QString shown = records::DecodeText(field);

  const records::TextMatcher matcher(records::DecodeText(needleBytes));
  Require(matcher.contains(shown) == matcher.containsBytes(field), "bytes and text agree");

  // A piece of the field, from a place and of a length the input chooses.
  if (!field.isEmpty()) {
    const qsizetype from = data[1] % field.size();
    const qsizetype length = std::min<qsizetype>(split, field.size() - from);
    const QString piece = records::DecodeText(field.sliced(from, length));
    Require(records::TextMatcher(piece).contains(shown), "a piece of a field finds the field");
  }
  return 0;
}
