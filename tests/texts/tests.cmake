quorvex_gtest(test_texts SOURCES texts/test_sprachmodul.cpp LIBS quorvex_texts)
