if(QUORVEX_GUI)
  quorvex_gtest(test_recovery
    SOURCES recovery/test_recovery.cpp
    LIBS quorvex_recovery)
endif()
