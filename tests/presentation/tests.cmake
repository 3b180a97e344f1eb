quorvex_gtest(test_presentation
  SOURCES
    presentation/test_presentation.cpp
  LIBS quorvex_presentation)
