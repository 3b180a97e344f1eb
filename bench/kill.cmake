# Stops a program at a chosen microsecond and tells what it was doing (kill-saves.sh).
add_executable(bench_kill ${CMAKE_CURRENT_LIST_DIR}/bench_kill.cpp)
