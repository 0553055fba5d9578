# SPDX-License-Identifier: GPL-3.0-or-later
# The sources of the catalogue tables of tamvero-csv, without its command; the fuzz targets
# build them too.
set(CATALOGUE_CSV_SOURCES catalogue_csv.cpp catalogue_table.cpp csv_rows.cpp csv_table.cpp
  new_files.cpp spreadsheet_safe.cpp)
list(TRANSFORM CATALOGUE_CSV_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
