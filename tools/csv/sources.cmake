# SPDX-License-Identifier: GPL-3.0-or-later
# The sources of the catalogue tables of tamvero-csv, without its command; the fuzz targets
# build them too.
set(CATALOGUE_CSV_SOURCES catalogue_csv.cpp catalogue_table.cpp csv_rows.cpp csv_table.cpp
  new_files.cpp spreadsheet_safe.cpp workbook_reader.cpp workbook_writer.cpp)
list(TRANSFORM CATALOGUE_CSV_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
# The libraries they use beside Qt: libcsv, libxlsxwriter for writing workbooks and libzip for
# reading them.
find_package(Qt6 REQUIRED COMPONENTS Core)
find_library(LIBCSV_LIBRARY csv REQUIRED)
find_path(LIBXLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
find_library(LIBXLSXWRITER_LIBRARY xlsxwriter REQUIRED)
find_path(LIBZIP_INCLUDE_DIR zip.h REQUIRED)
find_library(LIBZIP_LIBRARY zip REQUIRED)
set(CATALOGUE_CSV_LIBRARIES ${LIBCSV_LIBRARY} ${LIBXLSXWRITER_LIBRARY} ${LIBZIP_LIBRARY})
