quorvex_gtest(test_layerbreak
  SOURCES
    layerbreak/test_checklayerbreak.cpp
    layerbreak/test_layerbreakgeometry.cpp
  LIBS quorvex_layerbreak)
