quorvex_gtest(test_cli
  SOURCES cli/test_cli.cpp cli/test_textreport.cpp cli/test_targets.cpp cli/test_probeoptions.cpp
          cli/test_figures.cpp cli/test_jsontext.cpp
  LIBS quorvex_report quorvex_reportplan)
target_compile_definitions(test_cli PRIVATE QUORVEX_REPORT_BIN="$<TARGET_FILE:quorvex-report>")
add_dependencies(test_cli quorvex-report)
