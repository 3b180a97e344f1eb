quorvex_gtest(test_projectfile
  SOURCES
    projectfile/test_writer.cpp
    projectfile/test_reader.cpp
    projectfile/test_roundtrip.cpp
    projectfile/test_texts.cpp
    projectfile/test_samevalues.cpp
  LIBS quorvex_projectfile ${QUORVEX_PUGIXML})
