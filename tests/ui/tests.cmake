# The window, its editing gestures and the application shell, driven headless with QtTest
# through their real widgets.
if(QUORVEX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  foreach(name test_window test_shell test_editing test_undo test_fitcommands test_opensave
               test_savechanges test_layerbreakview test_dragging test_prefswindow test_rowcommands
               test_textfit test_keyboard test_rowfields test_projectnotes test_userguide
               test_language test_frictions test_crashrecovery test_targetexport
               test_tabwalk test_fieldkeys test_windowfinish)
    add_executable(${name} ui/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE quorvex_shell quorvex_ui Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "LANGUAGE=en;LC_ALL=C;QT_QPA_PLATFORM=offscreen")
  endforeach()
  # The guide the build makes is what the help test opens.
  add_dependencies(test_userguide quorvex_guide)
  # The open and save tests read the examples and fixtures and compare with the report tool.
  foreach(name test_opensave test_savechanges test_rowcommands test_shell test_rowfields
               test_language test_frictions
               test_crashrecovery test_targetexport)
    target_compile_definitions(${name} PRIVATE
      QUORVEX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      QUORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QUORVEX_REPORT_PROGRAM="$<TARGET_FILE:quorvex-report>")
    add_dependencies(${name} quorvex-report)
  endforeach()
endif()

# Rows from the test clips that the media_files fixture makes, and the check of the clips against
# a plan; the window runs the media helper from beside the test.
if(QUORVEX_GUI AND TARGET quorvex-media-helper)
  foreach(name test_mediarows test_encodecheck)
    add_executable(${name} ui/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE quorvex_shell quorvex_ui Qt6::Test)
    target_compile_definitions(${name} PRIVATE
      QUORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QUORVEX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      QUORVEX_TEST_MEDIA="${CMAKE_BINARY_DIR}/testmedia")
    add_dependencies(${name} quorvex-media-helper)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "LANGUAGE=en;LC_ALL=C;QT_QPA_PLATFORM=offscreen"
      FIXTURES_REQUIRED media_files)
  endforeach()
endif()
