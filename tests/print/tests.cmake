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
