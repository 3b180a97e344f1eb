# Whole processes timed in pairs (report-vs-xmllint.sh).
add_executable(bench_pairs ${CMAKE_CURRENT_LIST_DIR}/bench_pairs.cpp)
