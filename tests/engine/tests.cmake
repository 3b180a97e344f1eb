# The encoder targets' tests read the JSON back.
find_package(nlohmann_json REQUIRED)
quorvex_gtest(test_engine
  SOURCES
    engine/test_numberformat.cpp
    engine/test_timecode.cpp
    engine/test_catalogues.cpp
    engine/test_bluray.cpp
    engine/test_projectmodel.cpp
    engine/test_calculation.cpp
    engine/test_discsettings.cpp
    engine/test_summary.cpp
    engine/test_rowcontrols.cpp
    engine/test_fittodisc.cpp
    engine/test_dragstep.cpp
    engine/test_rowlist.cpp
    engine/test_edit.cpp
    engine/test_mediarow.cpp
    engine/test_encodertargets.cpp
    engine/test_discstreams.cpp
    engine/test_targetscripts.cpp
    engine/test_targetencodes.cpp
  LIBS quorvex_engine nlohmann_json::nlohmann_json)
