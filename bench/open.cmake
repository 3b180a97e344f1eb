# Opening a project file in the window: from the command to the painted window.
if(QUORVEX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(bench_open bench_open.cpp)
  set_target_properties(bench_open PROPERTIES AUTOMOC ON)
  target_link_libraries(bench_open PRIVATE quorvex_shell quorvex_projectfile benchmark::benchmark Qt6::Test)
endif()
