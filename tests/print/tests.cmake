quorvex_gtest(test_reportplan
  SOURCES print/test_reportplan.cpp
  LIBS quorvex_reportplan)

if(QUORVEX_GUI)
  quorvex_gtest(test_reportrender
    SOURCES print/test_reportrender.cpp
    LIBS quorvex_reportrender)
endif()

if(QUORVEX_GUI)
  quorvex_gtest(test_printcommands
    SOURCES print/test_printcommands.cpp
    LIBS quorvex_printcommands)
endif()

# The command-line PDF, run as a separate program on the example project.
if(QUORVEX_GUI AND TARGET quorvex-report)
  quorvex_gtest(test_reportcli
    SOURCES print/test_reportcli.cpp
    LIBS quorvex_projectfile)
  target_compile_definitions(test_reportcli PRIVATE
                             QUORVEX_REPORT_EXE="$<TARGET_FILE:quorvex-report>")
  add_dependencies(test_reportcli quorvex-report)
endif()
