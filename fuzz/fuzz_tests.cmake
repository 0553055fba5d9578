# SPDX-License-Identifier: GPL-3.0-or-later
# Short bounded runs of the fuzz targets as part of the tests; scripts/fuzz.sh alone runs them
# longer. They are built once, with clang, in a build folder of their own.
set(fuzz_script ${CMAKE_CURRENT_LIST_DIR}/../scripts/fuzz.sh)
add_test(NAME fuzz_build COMMAND bash ${fuzz_script} build)
set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP fuzz_targets TIMEOUT 1200)
foreach(target record_reader section_names instructions text_matcher folded_scan catalogue_search
               csv_import workbook_import)
  add_test(NAME fuzz_${target} COMMAND bash ${fuzz_script} run ${target} 10)
  set_tests_properties(fuzz_${target} PROPERTIES FIXTURES_REQUIRED fuzz_targets TIMEOUT 300)
endforeach()
