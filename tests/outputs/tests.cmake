# Every file the program writes (project, PDF, preferences, recovery copy) against every kind of
# target: they all go through the one output path.
if(QUORVEX_GUI)
  quorvex_gtest(test_outputs
    SOURCES outputs/test_outputs.cpp
    LIBS quorvex_projectfile quorvex_prefsfile quorvex_reportrender quorvex_recovery)
endif()
