// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/zip_files.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "backups/steady_reading.h"
#include "backups/zip_calls.h"
#include "records/file_calls.h"

namespace backups {

namespace {

namespace os = records::os;

// What became of reading one file into its zip, kept beside the source, which libzip frees.
struct Reading {
  int osError = 0;
  bool steady = false;  // no one else changed the file while it was read
};

// A data file read steadily (steady_reading.h) as libzip asks for its bytes.
struct FileSource {
  QString path;
  int recordLength = 0;
  qint64 size = 0;  // as the folder was listed
  Reading* reading = nullptr;
  SteadyReading file;
  zip_error_t error{};
};

// Called back by libzip, which is loaded then.
zip_int64_t Fail(FileSource& source, int zipError, int osError) {
  const ZipCalls* libzip = Zip();
  source.reading->osError = osError;
  libzip->zip_error_set(&source.error, zipError, osError);
  return -1;
}

zip_int64_t ReadSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  const ZipCalls* libzip = Zip();
  FileSource& source = *static_cast<FileSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      if (const int error = source.file.open(source.path, source.recordLength); error != 0)
        return Fail(source, ZIP_ER_OPEN, error);
      return 0;
    case ZIP_SOURCE_READ: {
      std::int64_t done = 0;
      if (const int error = source.file.read(static_cast<char*>(data), std::int64_t(length), done);
          error != 0)
        return Fail(source, ZIP_ER_READ, error);
      return zip_int64_t(done);
    }
    case ZIP_SOURCE_CLOSE:
      // Whether the file stayed as it was is judged once libzip has it all.
      if (source.reading->osError == 0)
        source.reading->osError = source.file.finish(source.reading->steady);
      source.file.close();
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

// A new zip made in memory: its archive is kept for TakeOut once the zip is closed.
zip_t* NewZip(const ZipCalls* libzip, zip_source_t*& archive) {
  zip_error_t error;
  libzip->zip_error_init(&error);
  archive = libzip->zip_source_buffer_create(nullptr, 0, 0, &error);
  libzip->zip_error_fini(&error);
  if (archive == nullptr) return nullptr;
  libzip->zip_source_keep(archive);
  zip_t* zip = libzip->zip_open_from_source(archive, ZIP_TRUNCATE, nullptr);
  if (zip == nullptr) {
    libzip->zip_source_free(archive);
    libzip->zip_source_free(archive);
  }
  return zip;
}

// The bytes of the closed zip that `archive` holds, which goes: 0 or -1.
int TakeOut(const ZipCalls* libzip, zip_source_t* archive, QByteArray& bytes) {
  zip_stat_t stat;
  libzip->zip_stat_init(&stat);
  if (libzip->zip_source_stat(archive, &stat) != 0 || libzip->zip_source_open(archive) != 0) {
    libzip->zip_source_free(archive);
    return -1;
  }
  bytes = QByteArray(qsizetype(stat.size), '\0');
  const zip_int64_t read = libzip->zip_source_read(archive, bytes.data(), stat.size);
  libzip->zip_source_close(archive);
  libzip->zip_source_free(archive);
  return read == zip_int64_t(stat.size) ? 0 : -1;
}

// A zip of `input` alone, compressed with deflate at its fastest; `steady` is false when someone
// else changed the file while it was read. 0, the errno of the file call that failed, or -1.
int ZipAlone(const ZipCalls* libzip, const ZipInput& input, QByteArray& zip, bool& steady) {
  steady = false;
  struct stat info {};
  if (os::Stat(QFile::encodeName(input.path).constData(), &info) != 0) return errno;
  zip_source_t* archive = nullptr;
  zip_t* writing = NewZip(libzip, archive);
  if (writing == nullptr) return -1;
  Reading reading;
  auto* source = new FileSource;
  source->path = input.path;
  source->recordLength = input.recordLength;
  source->size = qint64(info.st_size);
  source->reading = &reading;
  libzip->zip_error_init(&source->error);
  zip_source_t* added = libzip->zip_source_function(writing, ReadSource, source);
  if (added == nullptr) {
    libzip->zip_error_fini(&source->error);
    delete source;
  }
  const zip_int64_t index =
      added == nullptr
          ? -1
          : libzip->zip_file_add(writing, input.name.toUtf8().constData(), added, ZIP_FL_ENC_UTF_8);
  if (added != nullptr && index < 0) libzip->zip_source_free(added);
  if (index >= 0) {
    libzip->zip_set_file_compression(writing, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    libzip->zip_file_set_mtime(writing, zip_uint64_t(index), time_t(info.st_mtime), 0);
  }
  if (index < 0 || libzip->zip_close(writing) != 0) {
    libzip->zip_discard(writing);
    libzip->zip_source_free(archive);
    return reading.osError != 0 ? reading.osError : -1;
  }
  if (reading.osError != 0) {
    libzip->zip_source_free(archive);
    return reading.osError;
  }
  steady = reading.steady;
  return TakeOut(libzip, archive, zip);
}

}  // namespace

int MakeZip(const std::vector<ZipInput>& inputs, QByteArray& zip, QString& failedName) {
  const ZipCalls* libzip = Zip();
  if (libzip == nullptr) return -1;
  // Each file into a zip of its own first, so that one that another program changed while it
  // was read is read and compressed again by itself.
  std::vector<QByteArray> alone(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    failedName = inputs[i].name;
    bool steady = false;
    for (int reading = 1; !steady && reading <= kReadings; ++reading) {
      // Another program's writes come in bursts (a sync engine putting a file down): a short
      // pause lets one end.
      if (reading > 1) std::this_thread::sleep_for(std::chrono::milliseconds(50 * (reading - 1)));
      if (const int error = ZipAlone(libzip, inputs[i], alone[i], steady); error != 0) return error;
    }
    if (!steady) return kChangedWhileRead;
  }
  // Then their compressed bytes, as they are, into the one zip.
  failedName.clear();
  zip_source_t* archive = nullptr;
  zip_t* writing = NewZip(libzip, archive);
  if (writing == nullptr) return -1;
  std::vector<std::unique_ptr<zip_t, ZipCloser>> opened;
  bool added = true;
  for (size_t i = 0; added && i < inputs.size(); ++i) {
    opened.emplace_back(OpenInMemory(libzip, alone[i]));
    zip_source_t* entry =
        opened.back() ? libzip->zip_source_zip(writing, opened.back().get(), 0, 0, 0, -1) : nullptr;
    added = entry != nullptr && libzip->zip_file_add(writing, inputs[i].name.toUtf8().constData(),
                                                     entry, ZIP_FL_ENC_UTF_8) >= 0;
    if (entry != nullptr && !added) libzip->zip_source_free(entry);
  }
  if (!added || libzip->zip_close(writing) != 0) {
    libzip->zip_discard(writing);
    libzip->zip_source_free(archive);
    return -1;
  }
  opened.clear();
  alone.clear();
  return TakeOut(libzip, archive, zip);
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
