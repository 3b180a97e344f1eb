find_package(nlohmann_json REQUIRED)
quorvex_gtest(test_common
  SOURCES
    common/test_displaytext.cpp
    common/test_fileio.cpp
    common/test_textutil.cpp
    common/test_terminaltext.cpp
  LIBS quorvex_common nlohmann_json::nlohmann_json)
