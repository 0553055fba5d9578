// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder whose history holds two changes of one page: book section 1, named "Beletrie", has its
// page 1 written with the author "Čapek" and then with "Hašek", `between` run between the two.

#include <gtest/gtest.h>

#include <functional>

#include "records/section_names_file.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace testing_support {

inline void WritePageTwice(TempDataDir& dir, const std::function<void()>& between = {}) {
  records::SectionNamesFile names(dir.folder());
  ASSERT_TRUE(names.writeName(1, u"Beletrie").ok());
  names.close();
  auto& books = dir.files().bookSection(1);
  ASSERT_TRUE(books.OpenRecordFile().ok());
  ASSERT_TRUE(books.PutRecord(1, BookPageWithAuthor(u"Čapek")).ok());
  if (between) between();
  ASSERT_TRUE(books.PutRecord(1, BookPageWithAuthor(u"Hašek")).ok());
  books.CloseRecordFile();
}

}  // namespace testing_support
