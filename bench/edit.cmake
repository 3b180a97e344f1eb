# The edit cycle on the real window: a count typed into a row of a 100-row project and committed
# with Return, recalculation and refresh of the window included (QtTest QBENCHMARK, offscreen).
if(QUORVEX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(bench_edit bench_edit.cpp)
  set_target_properties(bench_edit PROPERTIES AUTOMOC ON)
  target_link_libraries(bench_edit PRIVATE quorvex_shell Qt6::Test)
endif()
