// SPDX-License-Identifier: GPL-3.0-or-later
// The substring test of the searches: letter case and, for a search without them, diacritics.
#include "records/text_match.h"

#include <gtest/gtest.h>

#include "records/codepage.h"

namespace {

using records::TextMatcher;

TEST(TextMatch, CaseAlwaysAndDiacriticsOnlyForASearchWithoutThem) {
  struct Case {
    const char* needle;
    const char* text;
    bool found;
  };
  const Case cases[] = {
      {"novak", "Novák", true},
      {"novak", "NOVÁK", true},
      {"novak", "novak", true},
      {"Novák", "novák", true},
      {"Novák", "NOVÁK", true},
      {"Novák", "Novak", false},
      {"ČAPEK", "čapek", true},
      {"ČAPEK", "capek", false},
      {"capek", "Čapek", true},
      {"zivot", "Život a dílo", true},
      {"a dí", "Život a dílo", true},  // in the middle
      {"DÍLO", "Život a dílo", true},  // at the end
      {"díla", "Život a dílo", false},
      {"u", "ů", true},
      {"ů", "u", false},
      {"ů", "Ů", true},
      {"acdeeinorstuuyz", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", true},
      {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "áčďéěíňóřšťúůýž", true},
      {"llroaouaeszznc", "ĽĹŔÔÄŐŰĄĘŚŹŻŃĆ", true},
      {"l", "ł", false},  // no combining mark in ł, đ or ß: they are letters of their own
      {"Ł", "ł", true},
      {"d", "Đ", false},
      {"ss", "ß", false},
      {"ß", "ß", true},
      {"novak", "Nová", false},  // longer than the text
      {"x", "", false},
      {"a?b", "a?b", true},  // a question mark that is one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.needle << " in " << c.text);
    const QString text = QString::fromUtf8(c.text);
    const TextMatcher matcher(QString::fromUtf8(c.needle));
    EXPECT_FALSE(matcher.isEmpty());
    EXPECT_EQ(matcher.contains(text), c.found);
    EXPECT_EQ(matcher.containsBytes(records::EncodeText(text)), c.found);
  }
}

TEST(TextMatch, CharacterTheCodePageCannotHoldMatchesNothing) {
  struct Case {
    const char* needle;
    const char* text;
  };
  const Case cases[] = {
      {"a?b", "a😀b"},                   // the text's emoji is no question mark
      {"a?b", "a中b"}, {"a😀b", "a?b"},  // nor is the search text's
      {"a😀b", "a😀b"},  {"😀", "😀"},
      {"ab", "a😀b"},  // and it does not vanish from between letters
      {"À", "À"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.needle << " in " << c.text);
    const TextMatcher matcher(QString::fromUtf8(c.needle));
    EXPECT_FALSE(matcher.isEmpty());
    EXPECT_FALSE(matcher.contains(QString::fromUtf8(c.text)));
  }
  EXPECT_TRUE(TextMatcher(u"b?").contains(QString::fromUtf8("a😀b?")));
  EXPECT_FALSE(TextMatcher(u"?").containsBytes("abc"));
}

TEST(TextMatch, EmptySearchIsContainedInEveryText) {
  const TextMatcher empty(u"");
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty.contains(u"Novák"));
  EXPECT_TRUE(empty.contains(u""));
  EXPECT_TRUE(empty.containsBytes(""));
}

TEST(TextMatch, FieldBytesEndAtTheFirstZeroByte) {
  const QByteArray field("Nov\xE1k\0Dvo\xF8\xE1k   ", 15);
  EXPECT_TRUE(TextMatcher(u"novak").containsBytes(field));
  EXPECT_FALSE(TextMatcher(u"dvorak").containsBytes(field));
  EXPECT_FALSE(TextMatcher(u"k").containsBytes(QByteArray("\0k", 2)));
}

TEST(TextMatch, TextsOfAnyLengthAreSearchedToTheirEnd) {
  for (const int length : {2199, 2200, 2201, 5000}) {
    SCOPED_TRACE(length);
    const QString text = QString(length - 5, u'x') + QString::fromUtf8("Čapek");
    const TextMatcher matcher(u"capek");
    EXPECT_TRUE(matcher.contains(text));
    EXPECT_TRUE(matcher.containsBytes(records::EncodeText(text)));
    EXPECT_FALSE(matcher.containsBytes(records::EncodeText(text.chopped(1))));
  }
}

// A block is folded many bytes at a time; each byte must fold as it does alone, and only a blank
// or a zero byte may fold to a blank or a zero byte, since the search relies on both.
TEST(TextMatch, BlockFoldsEveryByteAsItFoldsAlone) {
  for (const char16_t* needle : {u"novak", u"Novák"}) {
    const TextMatcher matcher(needle);
    QByteArray block;
    for (int round = 0; round < 3; ++round)
      for (int b = 0; b < 256; ++b) block += char(round == 1 ? 255 - b : b);
    QByteArray folded(block.size(), '\0');
    matcher.fold(block, folded.data());
    for (qsizetype i = 0; i < block.size(); ++i) {
      char alone = 0;
      matcher.fold(QByteArrayView(block.constData() + i, 1), &alone);
      ASSERT_EQ(folded[i], alone) << "byte " << int(uchar(block[i]));
      EXPECT_EQ(alone == ' ', block[i] == ' ');
      EXPECT_EQ(alone == '\0', block[i] == '\0');
    }
    char capitalA = 0;
    matcher.fold("A", &capitalA);
    EXPECT_EQ(capitalA, 'a');
  }
}

}  // namespace
