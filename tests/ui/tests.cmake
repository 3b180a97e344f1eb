# The window, its editing gestures and the application shell, driven headless with QtTest
# through their real widgets.
if(QUORVEX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  foreach(name test_window test_shell test_editing test_undo test_fitcommands)
    add_executable(${name} ui/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE quorvex_shell quorvex_ui Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "LANGUAGE=en;LC_ALL=C;QT_QPA_PLATFORM=offscreen")
  endforeach()
endif()
