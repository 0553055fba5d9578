// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls of libzip that the program makes (its backups, the workbooks and collection files it
// reads), bound when the first zip is made or read: a start that makes none loads neither libzip
// nor the libraries it brings along.

#include <zip.h>

#include <QString>

#include "records/late_library.h"

namespace backups {

struct ZipCalls {
  explicit ZipCalls(const records::LateLibrary& library) : library(library) {}
  const records::LateLibrary& library;
  TAMVERO_LATE_CALL(zip_close);
  TAMVERO_LATE_CALL(zip_discard);
  TAMVERO_LATE_CALL(zip_error_fini);
  TAMVERO_LATE_CALL(zip_error_init);
  TAMVERO_LATE_CALL(zip_error_set);
  TAMVERO_LATE_CALL(zip_error_to_data);
  TAMVERO_LATE_CALL(zip_fclose);
  TAMVERO_LATE_CALL(zip_fdopen);
  TAMVERO_LATE_CALL(zip_file_add);
  TAMVERO_LATE_CALL(zip_file_set_mtime);
  TAMVERO_LATE_CALL(zip_fopen);
  TAMVERO_LATE_CALL(zip_fopen_index);
  TAMVERO_LATE_CALL(zip_fread);
  TAMVERO_LATE_CALL(zip_get_num_entries);
  TAMVERO_LATE_CALL(zip_open);
  TAMVERO_LATE_CALL(zip_open_from_source);
  TAMVERO_LATE_CALL(zip_set_file_compression);
  TAMVERO_LATE_CALL(zip_source_buffer_create);
  TAMVERO_LATE_CALL(zip_source_close);
  TAMVERO_LATE_CALL(zip_source_free);
  TAMVERO_LATE_CALL(zip_source_function);
  TAMVERO_LATE_CALL(zip_source_keep);
  TAMVERO_LATE_CALL(zip_source_make_command_bitmap);
  TAMVERO_LATE_CALL(zip_source_open);
  TAMVERO_LATE_CALL(zip_source_read);
  TAMVERO_LATE_CALL(zip_source_stat);
  TAMVERO_LATE_CALL(zip_source_zip);
  TAMVERO_LATE_CALL(zip_stat_index);
  TAMVERO_LATE_CALL(zip_stat_init);
};

// libzip's calls, loaded at the first use; null when libzip cannot be loaded, and then every
// zip is made or read as one that libzip refused.
const ZipCalls* Zip();

// What is missing when libzip cannot be loaded: "chybí knihovna libzip.so.4".
QString MissingZipLibrary();

}  // namespace backups
