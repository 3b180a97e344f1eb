# The command line of the window program: what it reads, and its answers without a display.
if(QUORVEX_GUI)
  quorvex_gtest(test_commandline SOURCES app/test_commandline.cpp LIBS quorvex_shell)
  target_compile_definitions(test_commandline PRIVATE QUORVEX_PROGRAM="$<TARGET_FILE:quorvex>")
  add_dependencies(test_commandline quorvex)
endif()
