// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library loaded when its first call is made rather than when the program starts: the
// libraries of backups and workbooks (libzip, libxlsxwriter and the cryptography library that both
// bring along) then cost a start nothing. A table of the calls a file makes is built with
// TAMVERO_LATE_CALL, one member per call, named and typed as the library's header declares it:
//
//   struct ZipCalls {
//     explicit ZipCalls(const records::LateLibrary& library) : library(library) {}
//     const records::LateLibrary& library;
//     TAMVERO_LATE_CALL(zip_open);
//   };

namespace records {

class LateLibrary {
 public:
  // `soname` is the library's name as the dynamic loader finds it ("libzip.so.4").
  // Once loaded, it stays until the program ends.
  explicit LateLibrary(const char* soname);
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // The library's function `name`, or null when the library or the function is missing.
  template <typename Function>
  Function call(const char* name) const {
    return reinterpret_cast<Function>(address(name));
  }
  // Whether the library was loaded and held every call asked of it so far.
  bool complete() const { return handle_ != nullptr && !missing_; }

 private:
  void* address(const char* name) const;

  void* handle_;
  mutable bool missing_ = false;
};

}  // namespace records

#define TAMVERO_LATE_CALL(name) decltype(&::name) name = library.call<decltype(&::name)>(#name)
