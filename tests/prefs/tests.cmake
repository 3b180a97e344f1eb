quorvex_gtest(test_prefsfile
  SOURCES prefs/test_prefsfile.cpp
  LIBS quorvex_prefsfile quorvex_projectfile)
