# The installed tree: the program proper in libexec/vermo (started by the launcher
# bin/vermo), the files it ships in share/vermo/data. A folder of its own below share/vermo:
# installed with --prefix ~/.local, share/vermo is also the working directory the launcher
# fills, and a file cannot be laid onto itself. A system install (prefix /usr, as for the
# Debian package) puts the launcher with the other games, in /usr/games.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(CMAKE_INSTALL_BINDIR games CACHE PATH "User executables (bin)")
endif()
include(GNUInstallDirs)
set(VERMO_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vermo)
set(VERMO_SHIPPED_DIR ${CMAKE_INSTALL_DATADIR}/vermo/data)
file(RELATIVE_PATH VERMO_SHIPPED_FROM_PROGRAM
     ${CMAKE_INSTALL_PREFIX}/${VERMO_PROGRAM_DIR} ${CMAKE_INSTALL_PREFIX}/${VERMO_SHIPPED_DIR})
