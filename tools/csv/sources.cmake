# SPDX-License-Identifier: GPL-3.0-or-later
# The sources of the catalogue tables of tamvero-csv, without its command; the fuzz targets
# build them too.
set(CATALOGUE_CSV_SOURCES catalogue_csv.cpp catalogue_table.cpp csv_rows.cpp csv_table.cpp
  new_files.cpp spreadsheet_safe.cpp workbook_reader.cpp workbook_writer.cpp)
list(TRANSFORM CATALOGUE_CSV_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
# The libraries they use beside Qt: libcsv, linked; libxlsxwriter for writing workbooks, loaded
# at the first workbook written (its SONAME in TAMVERO_LIBXLSXWRITER), and libzip for reading
# them, through backups/zip_calls.h.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/soname.cmake)
find_package(Qt6 REQUIRED COMPONENTS Core)
find_library(LIBCSV_LIBRARY csv REQUIRED)
find_path(LIBXLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
find_library(LIBXLSXWRITER_LIBRARY xlsxwriter REQUIRED)
tamvero_soname(LIBXLSXWRITER_SONAME ${LIBXLSXWRITER_LIBRARY})
set(CATALOGUE_CSV_LIBRARIES ${LIBCSV_LIBRARY})
