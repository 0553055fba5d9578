# SPDX-License-Identifier: GPL-3.0-or-later
# tamvero_soname(VAR LIBRARY) sets VAR to the name that the dynamic loader finds LIBRARY by (its
# SONAME, "libzip.so.4"), for a library that the program loads at its first call
# (records/late_library.h) instead of linking it.
function(tamvero_soname var library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "${library} names no SONAME")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
