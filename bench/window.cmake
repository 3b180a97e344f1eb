# The calculation window: building 100 rows and start-up to the first painted window.
if(QUORVEX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(bench_window bench_window.cpp)
  set_target_properties(bench_window PROPERTIES AUTOMOC ON)
  target_link_libraries(bench_window PRIVATE quorvex_shell benchmark::benchmark Qt6::Test)
endif()
