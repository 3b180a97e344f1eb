quorvex_gtest(test_common
  SOURCES
    common/test_fileio.cpp
    common/test_textutil.cpp
  LIBS quorvex_common)
