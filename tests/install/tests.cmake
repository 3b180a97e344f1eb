# What `cmake --install` puts in place, checked in fresh prefixes: every file, the desktop entry
# and the AppStream metadata as their validators see them, the man pages, the examples, and the
# MIME type as Qt's QMimeDatabase finds it there.
if(QUORVEX_GUI)
  set(quorvex_test_prefix ${CMAKE_BINARY_DIR}/test-install)
  set(quorvex_test_root ${CMAKE_BINARY_DIR}/test-install-root)
  add_test(NAME install_into_prefix
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${quorvex_test_prefix}
                   -DROOT=${quorvex_test_root} -P ${CMAKE_CURRENT_SOURCE_DIR}/install/install.cmake)
  set_tests_properties(install_into_prefix PROPERTIES FIXTURES_SETUP quorvex_installed)

  find_package(Qt6 REQUIRED COMPONENTS Core)
  add_executable(quorvex-test-mimetype install/mimetypeof.cpp)
  target_link_libraries(quorvex-test-mimetype PRIVATE Qt6::Core)
  quorvex_gtest(test_install SOURCES install/test_install.cpp LIBS quorvex_ui
                PROPERTIES FIXTURES_REQUIRED quorvex_installed)
  add_dependencies(test_install quorvex-test-mimetype)
  include(GNUInstallDirs)
  target_compile_definitions(test_install PRIVATE
    QUORVEX_INSTALL_PREFIX="${quorvex_test_prefix}"
    QUORVEX_INSTALL_ROOT="${quorvex_test_root}"
    QUORVEX_BUILD_BIN="${CMAKE_BINARY_DIR}/bin"
    QUORVEX_MIMETYPE_OF="$<TARGET_FILE:quorvex-test-mimetype>"
    QUORVEX_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}"
    QUORVEX_INSTALL_DATADIR="${CMAKE_INSTALL_DATADIR}"
    QUORVEX_INSTALL_MANDIR="${CMAKE_INSTALL_MANDIR}"
    QUORVEX_VERSION="${PROJECT_VERSION}")
endif()
