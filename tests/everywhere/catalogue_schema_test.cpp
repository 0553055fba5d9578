// SPDX-License-Identifier: GPL-3.0-or-later
// Every surface over a catalogue shows its fields as the catalogue's description says: each box of
// its screen (which field it shows, how many bytes it takes, what a screen reader calls it, whether
// it drops the blanks that fill the field), the search over every catalogue (the column's name,
// the row, whether a box's filling blanks can be found) and the header of its tamvero-csv table.
#include "records/catalogue_schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "everywhere/results_model.h"
#include "forms/form_registry.h"
#include "forms/text_box.h"
#include "records/catalogue_search.h"
#include "records/catalogues.h"
#include "records/record_types.h"
#include "screens/page_fields.h"
#include "tests/screens/page_screen_kinds.h"
#include "tests/support/fake_system.h"
#include "tests/support/search_hits.h"
#include "tests/support/temp_data_dir.h"
#include "tools/csv/catalogue_csv.h"

namespace {

using records::CatalogueSchema;
using records::FieldOf;

// Field k holds "k" and its number, filled with blanks to the field's width.
QString Mark(int k) {
  return QStringLiteral("k%1").arg(k);
}

QByteArray MarkedRecord(const CatalogueSchema& schema) {
  records::FixedRecord record(schema);
  for (int k = 0; k < record.fieldCount(); ++k) record.setField(k, Mark(k));
  return record.bytes();
}

template <typename T>
class CatalogueSurfaces : public testing::Test {
 protected:
  void SetUp() override { dir_.write(T::file(), MarkedRecord(T::schema())); }

  // The rows Hledej všude shows for the text: the column and the row of each hit, by field.
  std::map<int, std::pair<QString, QVariant>> searchRows(const QString& text) {
    std::vector<records::CatalogueInfo> all = records::AllCatalogues(dir_.files(), {});
    records::CatalogueSearch search(all, text);
    everywhere::ResultsModel model;
    model.reset(records::HitTexts(all, {}, search.foundLength()));
    model.append(testing_support::AllHits(search));
    std::map<int, std::pair<QString, QVariant>> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
      if (model.catalogueOf(r).fileName != T::file()) continue;
      using M = everywhere::ResultsModel;
      rows[model.hit(r).field] = {model.data(model.index(r, M::Field), Qt::DisplayRole).toString(),
                                  model.data(model.index(r, M::Row), Qt::DisplayRole)};
    }
    return rows;
  }

  testing_support::FakeSystem system_;
  testing_support::TempDataDir dir_;
  screens::Desk desk_{dir_.files()};
};

TYPED_TEST_SUITE(CatalogueSurfaces, screens_test::EveryPageScreen, screens_test::WindowNames);

TYPED_TEST(CatalogueSurfaces, ScreenBoxesShowTheirFieldsAsDescribed) {
  const CatalogueSchema& schema = TypeParam::schema();
  auto& screen = forms::Load<typename TypeParam::Screen>(
      screens_test::MadeFrom<typename TypeParam::Screen>(this->desk_));
  screen.showModeless();
  for (int k = 0; k < records::FieldCount(schema); ++k) {
    const records::FieldInfo field = FieldOf(schema, k);
    SCOPED_TRACE(field.name.toStdString());
    const forms::TextBox& box =
        screen.textBox(QStringLiteral("Text%1").arg(TypeParam::firstBox + k));
    EXPECT_EQ(box.text(), field.trimEnd ? Mark(k) : Mark(k).leftJustified(field.width));
    EXPECT_EQ(box.fieldWidth(), field.width);
    EXPECT_EQ(box.accessibleName(), field.name);
  }
  screen.close();
}

TYPED_TEST(CatalogueSurfaces, SearchNamesTheColumnsAndFindsWhatTheBoxesShow) {
  const CatalogueSchema& schema = TypeParam::schema();
  const auto every = this->searchRows(QStringLiteral("k"));
  ASSERT_EQ(int(every.size()), records::FieldCount(schema));
  for (const auto& [k, row] : every) {
    const records::FieldInfo field = FieldOf(schema, k);
    EXPECT_EQ(row.first, field.column) << k;
    EXPECT_EQ(row.second, field.row > 0 ? QVariant(field.row) : QVariant()) << k;
  }
  // A blank is found only in a box that shows the blanks filling its field.
  std::vector<int> withBlanks;
  for (const auto& [k, row] : this->searchRows(QStringLiteral(" "))) withBlanks.push_back(k);
  std::vector<int> untrimmed;
  for (int k = 0; k < records::FieldCount(schema); ++k)
    if (!FieldOf(schema, k).trimEnd) untrimmed.push_back(k);
  EXPECT_EQ(withBlanks, untrimmed);
}

TYPED_TEST(CatalogueSurfaces, CsvTableIsHeadedByTheColumns) {
  const CatalogueSchema& schema = TypeParam::schema();
  const QString out = this->dir_.filePath(QStringLiteral("csv"));
  ASSERT_TRUE(csv::ExportCatalogues(this->dir_.path(), out).ok);
  QStringList header = schema.rows > 1
                           ? QStringList{QStringLiteral("Stránka"), QStringLiteral("Řádek")}
                           : QStringList{QStringLiteral("Záznam")};
  for (const QString& column : records::ColumnsOf(schema)) header << column;
  QFile table(QDir(out).filePath(QFileInfo(TypeParam::file()).completeBaseName() + ".csv"));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(table.readLine()).trimmed(),
            QStringLiteral("\"%1\"").arg(header.join(QStringLiteral("\",\""))));
}

// The names chosen where the search and the other surfaces once disagreed.
TEST(CatalogueNames, OneNamePerColumnWhereTheyOnceDiffered) {
  // On a page of rows, field k of the first row is column k.
  EXPECT_EQ(FieldOf(records::kBookSections, records::BookRow::Title).column,
            QStringLiteral("Název knihy"));
  EXPECT_EQ(FieldOf(records::kVideoCassettes, records::VideoRow::Title).column,
            QStringLiteral("Název nahrávky"));
  EXPECT_EQ(FieldOf(records::kDiskettes, records::DiskRow::Number).column, QStringLiteral("Číslo"));
  EXPECT_EQ(records::NotesPage().fieldName(0), QStringLiteral("Poznámky"));
}

// A field is named by its column and, in a run or on a page of rows, by its number (two-digit
// ones too); the list of a catalogue's fields describes each field as FieldOf does.
TEST(CatalogueNames, FieldsAreNamedByTheirColumnAndNumber) {
  const struct {
    const CatalogueSchema& schema;
    int field;
    const char* name;
  } cases[] = {
      {records::kBookSections, records::BookRow::Author, "Autor, řádek 1"},
      {records::kBookSections, 49, "Název knihy, řádek 10"},
      {records::kAudioCassettes, 0, "Autor"},
      {records::kAudioCassettes, 11, "Strana A, skladba 10"},
      {records::kCds, 21, "Skladba 20"},
      {records::kLoans, 22, "Vypůjčený titul 20"},
      {records::kNotes, 0, "Poznámky"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldOf(c.schema, c.field).name.toStdString(), c.name);
    EXPECT_EQ(records::FieldsOf(c.schema).at(size_t(c.field)).name.toStdString(), c.name);
  }
  for (const CatalogueSchema* schema : records::kAllCatalogues) {
    const std::vector<records::FieldInfo> fields = records::FieldsOf(*schema);
    ASSERT_EQ(int(fields.size()), records::FieldCount(*schema));
    for (int k = 0; k < records::FieldCount(*schema); ++k) {
      const records::FieldInfo one = FieldOf(*schema, k);
      const records::FieldInfo& listed = fields[size_t(k)];
      SCOPED_TRACE(one.name.toStdString());
      EXPECT_EQ(listed.offset, one.offset);
      EXPECT_EQ(listed.width, one.width);
      EXPECT_EQ(listed.trimEnd, one.trimEnd);
      EXPECT_EQ(listed.row, one.row);
      EXPECT_EQ(listed.column.toStdString(), one.column.toStdString());
      EXPECT_EQ(listed.name.toStdString(), one.name.toStdString());
    }
  }
}

// A note is found as its box shows it: without the blanks that fill the page behind it.
TEST(CatalogueNames, NoteIsNotFoundByTheBlanksBehindIt) {
  testing_support::TempDataDir dir;
  records::NotesPage note;
  note.setField(0, u"nakup");
  dir.write(QStringLiteral("zapis.dat"), note.bytes());
  const auto found = [&dir](const QString& text) {
    records::CatalogueSearch search(records::AllCatalogues(dir.files(), {}), text);
    return testing_support::AllHits(search).size();
  };
  EXPECT_EQ(found(QStringLiteral("nakup")), 1u);
  EXPECT_EQ(found(QStringLiteral("nakup   ")), 0u);
}

// A screen's table gives a box for every field of its record, in record order; one that gives
// another count stops the program as the screen is built, before any page is shown in the
// wrong boxes.
TEST(FieldBoxes, ATableWithoutABoxForEveryFieldStopsTheProgram) {
  const forms::ControlLayout boxes[] = {{.kind = forms::Kind::TextBox, .name = "Text1"},
                                        {.kind = forms::Kind::TextBox, .name = "Text2"}};
  const std::vector<forms::Handle<forms::TextBox>> two = {
      forms::HandleOfRow<forms::TextBox>(boxes[0]), forms::HandleOfRow<forms::TextBox>(boxes[1])};
  const std::vector<screens::PageField> fields =
      screens::FieldsShownIn({two.front()}, records::kNotes);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].box.name(), boxes[0].name);
  EXPECT_TRUE(fields[0].trimEnd);
  EXPECT_DEATH(screens::FieldsShownIn(two, records::kNotes), "has 2 boxes for 1 fields");
  EXPECT_DEATH(screens::FieldsShownIn(two, records::kCds), "has 2 boxes for 22 fields");
}

}  // namespace
