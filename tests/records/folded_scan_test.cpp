// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the folded text in unfolded bytes, with each set of instructions: the places it
// finds are those a plain folding of the whole block followed by a substring search finds.
#include "records/folded_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "records/codepage.h"

namespace {

using records::FoldedScan;
using records::TextMatcher;
using Sifting = FoldedScan::Sifting;

std::vector<qsizetype> EveryPlace(const FoldedScan& scan, const QByteArray& block) {
  std::vector<qsizetype> places;
  for (qsizetype at = 0; (at = scan.find(block.constData(), block.size(), at)) >= 0; ++at)
    places.push_back(at);
  return places;
}

std::vector<qsizetype> PlacesOfPlainFold(const TextMatcher& matcher, const QByteArray& block) {
  std::string folded(size_t(block.size()), '\0');
  matcher.fold(block, folded.data());
  std::vector<qsizetype> places;
  const std::string& needle = matcher.foldedNeedle();
  for (size_t at = 0; (at = std::string_view(folded).find(needle, at)) != std::string_view::npos;
       ++at)
    places.push_back(qsizetype(at));
  return places;
}

// A block of up to `longest` - 1 bytes, each drawn from `alphabet`.
QByteArray RandomBlock(std::mt19937& random, const QByteArray& alphabet, int longest) {
  QByteArray block(qsizetype(random() % unsigned(longest)), '\0');
  for (char& byte : block) byte = alphabet[qsizetype(random() % alphabet.size())];
  return block;
}

// On a processor without AVX2 a scan asked for it sifts by SSE2, so the AVX2 cases check that
// instead of being left out.
class FoldedScanTest : public testing::TestWithParam<Sifting> {};

TEST_P(FoldedScanTest, FindsThePlacesAtTheEdgesOfEachVector) {
  struct Case {
    const char* needle;
    QByteArray block;  // in code page bytes
    std::vector<qsizetype> places;
  };
  const QByteArray blanks(70, ' ');
  const Case cases[] = {
      {"capek", records::EncodeText(u"Čapek"), {0}},
      {"capek", blanks + records::EncodeText(u"ČAPEK"), {70}},            // ends on the last byte
      {"capek", blanks.first(29) + records::EncodeText(u"capek"), {29}},  // across 32 bytes
      {"capek", blanks.first(13) + records::EncodeText(u"čapek"), {13}},  // across 16 bytes
      {"Čapek", records::EncodeText(u"capek čapek ČAPEK Čapka"), {6, 12}},
      {"k", records::EncodeText(u"Kk k") + blanks + "K", {0, 1, 3, 74}},
      {"ů", records::EncodeText(u"u ů Ů ü"), {2, 4}},
      {"zz", QByteArray("zzzz"), {0, 1, 2}},
      {"a b", QByteArray("a\0b a b", 7), {4}},  // no byte folds to a zero byte
      {"novak", records::EncodeText(u"Nová"), {}},
      {"dlouhý text přes celý vektor a dál",
       blanks + records::EncodeText(u"DLOUHÝ TEXT PŘES CELÝ VEKTOR A DÁL"),
       {70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needle);
    const TextMatcher matcher(QString::fromUtf8(c.needle));
    const FoldedScan scan(matcher, GetParam());
    EXPECT_EQ(EveryPlace(scan, c.block), c.places);
  }
}

TEST_P(FoldedScanTest, FindsWhatAPlainFoldFindsInRandomBlocks) {
  // Letters that fold alike, with and without diacritics, in both cases, among other bytes.
  const QByteArray alphabet = records::EncodeText(u"aáAÁäeéěEÉĚcčCČkKsšSŠ .,\r\n") + "\x01\xff";
  const char* needles[] = {"a", "ak", "čas", "ase", "ÁČ", "kasa", "e a", "sssssssssssssssssss"};
  std::mt19937 random(20);
  for (const char* needle : needles) {
    SCOPED_TRACE(needle);
    const TextMatcher matcher(QString::fromUtf8(needle));
    const FoldedScan scan(matcher, GetParam());
    for (int round = 0; round < 200; ++round) {
      const QByteArray block = RandomBlock(random, alphabet, 300);
      ASSERT_EQ(EveryPlace(scan, block), PlacesOfPlainFold(matcher, block))
          << block.toHex().toStdString();
    }
  }
}

// The vectors sift by the two letters of the search text that are rarest in Czech, wherever they
// stand in it: the places found are the same for texts whose rare letters stand inside, at one
// end, or are the same letter twice, also across the rounds of several vectors.
TEST_P(FoldedScanTest, FindsWhatAPlainFoldFindsWhereverItsRarestLettersStand) {
  const QByteArray alphabet =
      records::EncodeText(u"nNňŇeEéěrRřŘuUúůdDďĎaAáÁhHjJoOťŤpPkKxX  ") + "\x01\xff";
  const char* needles[] = {"neruda", "Neruda", "ahoj", "ťapka", "oko", "xa", "ax", "dd", "rudá",
                           "d", "uu u", "ahoj neruda ťapka",
                           // longer than the 64 letters that the two sifted by are chosen from
                           "oko oko oko oko oko oko oko oko oko oko oko oko oko oko oko oko ťapka"};
  std::mt19937 random(29);
  for (const char* needle : needles) {
    SCOPED_TRACE(needle);
    const TextMatcher matcher(QString::fromUtf8(needle));
    const FoldedScan scan(matcher, GetParam());
    for (int round = 0; round < 100; ++round) {
      QByteArray block = RandomBlock(random, alphabet, 700);
      // The text itself, in a case and with diacritics the search may or may not take, here and
      // there, and once at the very end.
      const QByteArray inside = records::EncodeText(QString::fromUtf8(needle).toUpper());
      for (int copy = 0; copy < 3 && block.size() > inside.size(); ++copy)
        block.replace(qsizetype(random() % (block.size() - inside.size())), inside.size(), inside);
      if (block.size() > inside.size())
        block.replace(block.size() - inside.size(), inside.size(), inside);
      ASSERT_EQ(EveryPlace(scan, block), PlacesOfPlainFold(matcher, block))
          << block.toHex().toStdString();
    }
  }
}

TEST_P(FoldedScanTest, StartsWhereItIsToldAndFindsNothingForNoText) {
  const QByteArray block = records::EncodeText(u"Novák, Novák a Nováková");
  const FoldedScan scan(TextMatcher(u"novák"), GetParam());
  EXPECT_EQ(scan.find(block.constData(), block.size(), 1), 7);
  EXPECT_EQ(scan.find(block.constData(), block.size(), 16), -1);
  EXPECT_EQ(scan.find(block.constData(), block.size(), block.size()), -1);
  EXPECT_EQ(FoldedScan(TextMatcher(u""), GetParam()).find(block.constData(), block.size(), 0), -1);
  // A character no field can show matches nothing, not even the "?" stored in its place.
  EXPECT_EQ(FoldedScan(TextMatcher(u"N😀"), GetParam()).find("N?", 2, 0), -1);
}

std::string NameOf(const testing::TestParamInfo<Sifting>& info) {
  const char* const names[] = {"Widest", "Avx2", "Sse2", "Bytewise"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachSifting, FoldedScanTest,
                         testing::Values(Sifting::Avx2, Sifting::Sse2, Sifting::Bytewise), NameOf);

}  // namespace
