quorvex_gtest(test_reportplan
  SOURCES print/test_reportplan.cpp
  LIBS quorvex_reportplan)
