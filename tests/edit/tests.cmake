# The calculation window's editing gestures, driven through its real widgets (QtTest, offscreen).
if(QUORVEX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(test_editing edit/test_editing.cpp edit/editfixture.h)
  set_target_properties(test_editing PROPERTIES AUTOMOC ON)
  target_include_directories(test_editing PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/edit)
  target_link_libraries(test_editing PRIVATE quorvex_shell Qt6::Test)
  add_test(NAME test_editing COMMAND test_editing)
  set_tests_properties(test_editing PROPERTIES ENVIRONMENT
                       "LANGUAGE=en;LC_ALL=C;QT_QPA_PLATFORM=offscreen")
endif()
