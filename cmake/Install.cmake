# What `cmake --install` puts where (docs/install.md):
#
#   bin/qor, bin/qortool                    links into the program folder
#   lib/qorvane/                            the program folder, read-only:
#       qor, qortool, libQorCtrl.so           the programs and the control
#       qortool-panel                         runs `qortool panel` (no link)
#       QorMacrosCPP.h                        the program's macros
#       libraries/*.qorlib                    the shipped library files
#       help/                                 the help pages
#   share/applications/qorvane.desktop      the desktop entry
#   share/icons/hicolor/scalable/apps/qorvane.svg   the application icon
#
# The programs find everything through the folder of the control library
# (or their own, resolved through the links), so the installed tree is the
# build's program folder in another place. The user's folders then live in
# the XDG data folder (options/AppProperties.h).
include(GNUInstallDirs)
set(QOR_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/qorvane)

set(qor_programs qortool)
if(TARGET qor)
  list(APPEND qor_programs qor)
  # libQorCtrl.so lies beside the program.
  set_target_properties(qor PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
install(TARGETS ${qor_programs} qortool-panel RUNTIME DESTINATION ${QOR_PROGRAM_DIR})
install(TARGETS QorCtrl LIBRARY DESTINATION ${QOR_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/QorMacrosCPP.h DESTINATION ${QOR_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/libraries/ DESTINATION ${QOR_PROGRAM_DIR}/libraries
        FILES_MATCHING PATTERN "*.qorlib")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help/ DESTINATION ${QOR_PROGRAM_DIR}/help)
install(FILES ${PROJECT_SOURCE_DIR}/data/qorvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/qorvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The commands on PATH are relative links into the program folder, made at
# install time so that --prefix and DESTDIR are honoured.
foreach(program ${qor_programs})
  install(CODE "
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    file(RELATIVE_PATH target \"\${prefix}/${CMAKE_INSTALL_BINDIR}\"
         \"\${prefix}/${QOR_PROGRAM_DIR}/${program}\")
    message(STATUS \"Installing: \${prefix}/${CMAKE_INSTALL_BINDIR}/${program} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${prefix}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)
  ")
endforeach()
