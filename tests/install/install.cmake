# Installs the build tree twice, as users and packagers do, each with its MIME database updated:
#   PREFIX: cmake --install BUILD --prefix PREFIX (a prefix of its own, like ~/.local)
#   ROOT:   DESTDIR=ROOT cmake --install BUILD --prefix /usr (a distribution's package), beside
#           the system's own MIME types, as /usr/share/mime holds them.
# cmake -DBUILD=... -DPREFIX=... -DROOT=... -P install.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed: ${status}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${ROOT})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
run(update-mime-database ${PREFIX}/share/mime)

run(${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)
file(COPY /usr/share/mime/packages/freedesktop.org.xml DESTINATION ${ROOT}/usr/share/mime/packages)
run(update-mime-database ${ROOT}/usr/share/mime)
