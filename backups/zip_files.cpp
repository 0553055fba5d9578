// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/zip_files.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "backups/steady_copy.h"
#include "backups/zip_calls.h"
#include "records/file_calls.h"

namespace backups {

namespace {

namespace os = records::os;

// A data file copied whole when libzip opens it (steady_copy.h), and handed to libzip from the
// copy as it asks for its bytes; the copy goes once libzip has it.
struct FileSource {
  QString path;
  int recordLength = 0;
  qint64 size = 0;  // as the folder was listed, until the copy is made
  QByteArray bytes;
  qint64 at = 0;
  int osError = 0;
  zip_error_t error{};
};

// Called back by libzip, which is loaded then.
zip_int64_t Fail(FileSource& source, int zipError, int osError) {
  const ZipCalls* libzip = Zip();
  source.osError = osError;
  libzip->zip_error_set(&source.error, zipError, osError);
  return -1;
}

zip_int64_t ReadSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  const ZipCalls* libzip = Zip();
  FileSource& source = *static_cast<FileSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN: {
      if (const int error = CopySteadily(source.path, source.recordLength, source.bytes);
          error != 0)
        return Fail(source, ZIP_ER_READ, error);
      source.size = source.bytes.size();
      source.at = 0;
      return 0;
    }
    case ZIP_SOURCE_READ: {
      const qint64 done = std::min<qint64>(qint64(length), source.bytes.size() - source.at);
      std::memcpy(data, source.bytes.constData() + source.at, size_t(done));
      source.at += done;
      return zip_int64_t(done);
    }
    case ZIP_SOURCE_CLOSE:
      source.bytes = QByteArray();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      libzip->zip_stat_init(stat);
      stat->size = zip_uint64_t(source.size);
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return libzip->zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
      libzip->zip_error_fini(&source.error);
      delete &source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return libzip->zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                    ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return Fail(source, ZIP_ER_OPNOTSUPP, 0);
  }
}

struct ZipCloser {
  void operator()(zip_t* zip) const { Zip()->zip_discard(zip); }
};

zip_t* OpenInMemory(const ZipCalls* libzip, const QByteArray& bytes) {
  if (libzip == nullptr) return nullptr;
  zip_error_t error;
  libzip->zip_error_init(&error);
  zip_source_t* source =
      libzip->zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  zip_t* zip = source != nullptr
                   ? libzip->zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error)
                   : nullptr;
  if (zip == nullptr && source != nullptr) libzip->zip_source_free(source);
  libzip->zip_error_fini(&error);
  return zip;
}

}  // namespace

int MakeZip(const std::vector<ZipInput>& inputs, QByteArray& zip, QString& failedName) {
  const ZipCalls* libzip = Zip();
  if (libzip == nullptr) return -1;
  zip_error_t error;
  libzip->zip_error_init(&error);
  zip_source_t* archive = libzip->zip_source_buffer_create(nullptr, 0, 0, &error);
  libzip->zip_error_fini(&error);
  if (archive == nullptr) return -1;
  libzip->zip_source_keep(archive);
  zip_t* writing = libzip->zip_open_from_source(archive, ZIP_TRUNCATE, nullptr);
  if (writing == nullptr) {
    libzip->zip_source_free(archive);
    libzip->zip_source_free(archive);
    return -1;
  }
  std::vector<FileSource*> sources;
  int result = 0;
  for (const ZipInput& input : inputs) {
    auto* source = new FileSource;
    source->path = input.path;
    source->recordLength = input.recordLength;
    libzip->zip_error_init(&source->error);
    struct stat info {};
    if (os::Stat(QFile::encodeName(input.path).constData(), &info) != 0) {
      result = errno;
      failedName = input.name;
      libzip->zip_error_fini(&source->error);
      delete source;
      break;
    }
    source->size = qint64(info.st_size);
    zip_source_t* added = libzip->zip_source_function(writing, ReadSource, source);
    if (added == nullptr) {
      libzip->zip_error_fini(&source->error);
      delete source;
      result = -1;
      break;
    }
    const zip_int64_t index =
        libzip->zip_file_add(writing, input.name.toUtf8().constData(), added, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      libzip->zip_source_free(added);
      result = -1;
      break;
    }
    libzip->zip_set_file_compression(writing, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    libzip->zip_file_set_mtime(writing, zip_uint64_t(index), time_t(info.st_mtime), 0);
    sources.push_back(source);
    failedName = input.name;
  }
  if (result == 0 && libzip->zip_close(writing) != 0) {
    result = -1;
    for (size_t i = 0; i < sources.size(); ++i)
      if (sources[i]->osError != 0) {
        result = sources[i]->osError;
        failedName = inputs[i].name;
        break;
      }
  }
  if (result != 0) {
    libzip->zip_discard(writing);
    libzip->zip_source_free(archive);
    return result;
  }
  failedName.clear();
  zip_stat_t stat;
  libzip->zip_stat_init(&stat);
  if (libzip->zip_source_stat(archive, &stat) != 0 || libzip->zip_source_open(archive) != 0) {
    libzip->zip_source_free(archive);
    return -1;
  }
  zip = QByteArray(qsizetype(stat.size), '\0');
  const zip_int64_t read = libzip->zip_source_read(archive, zip.data(), stat.size);
  libzip->zip_source_close(archive);
  libzip->zip_source_free(archive);
  return read == zip_int64_t(stat.size) ? 0 : -1;
}

bool ZipEntries(const QByteArray& bytes, std::vector<ZipEntry>& entries) {
  entries.clear();
  const ZipCalls* libzip = Zip();
  std::unique_ptr<zip_t, ZipCloser> zip(OpenInMemory(libzip, bytes));
  if (!zip) return false;
  const zip_int64_t count = libzip->zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (libzip->zip_stat_index(zip.get(), zip_uint64_t(i), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
      return false;
    entries.push_back({QString::fromUtf8(stat.name), qint64(stat.size)});
  }
  return true;
}

int ReadZipEntry(const QByteArray& bytes, int index,
                 const std::function<int(QByteArrayView)>& take) {
  const ZipCalls* libzip = Zip();
  std::unique_ptr<zip_t, ZipCloser> zip(OpenInMemory(libzip, bytes));
  if (!zip) return -1;
  zip_file_t* file = libzip->zip_fopen_index(zip.get(), zip_uint64_t(index), 0);
  if (file == nullptr) return -1;
  QByteArray piece(1 << 20, '\0');
  int result = 0;
  for (;;) {
    const zip_int64_t got = libzip->zip_fread(file, piece.data(), zip_uint64_t(piece.size()));
    if (got < 0) {
      result = -1;
      break;
    }
    if (got == 0) break;
    if ((result = take(QByteArrayView(piece.constData(), got))) != 0) break;
  }
  if (libzip->zip_fclose(file) != 0 && result == 0) result = -1;
  return result;
}

}  // namespace backups
