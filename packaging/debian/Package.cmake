# The Debian package, made by CPack from a release build for the prefix /usr:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build-release && (cd build-release && cpack -G DEB)
# The manual page, the copyright file (the program's licence and the dictionary's) and the
# changelog are installed by every install; Debian wants the last two in share/doc/vermo.
set(vermo_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vermo)
set(vermo_debian ${CMAKE_CURRENT_SOURCE_DIR}/debian)
set(vermo_debian_release 1)

# The release in the metainfo and the changelog's latest entry name the version built.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${VERMO_APP_ID}.metainfo.xml vermo_release
     REGEX "<release version=" LIMIT_COUNT 1)
file(STRINGS ${vermo_debian}/changelog vermo_changelog_top LIMIT_COUNT 1)
string(FIND "${vermo_changelog_top}" "vermo (${PROJECT_VERSION}-${vermo_debian_release}) "
       vermo_changelog_at)
if(NOT vermo_release MATCHES "version=\"${PROJECT_VERSION}\"" OR NOT vermo_changelog_at EQUAL 0)
    message(FATAL_ERROR "The metainfo's release and packaging/debian/changelog must name "
                        "version ${PROJECT_VERSION}")
endif()

# Manual pages and changelogs go compressed, without a time stamp in the gzip header.
set(VERSION ${PROJECT_VERSION})
set(SHIPPED_DIR ${CMAKE_INSTALL_PREFIX}/${VERMO_SHIPPED_DIR})
set(PROGRAM ${CMAKE_INSTALL_PREFIX}/${VERMO_PROGRAM_DIR}/vermo)
configure_file(${vermo_debian}/vermo.6 ${CMAKE_CURRENT_BINARY_DIR}/vermo.6 @ONLY)
foreach(pair "vermo.6|${CMAKE_CURRENT_BINARY_DIR}/vermo.6"
             "changelog.Debian|${vermo_debian}/changelog")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
                       COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source}
                               ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
                       DEPENDS ${source} VERBATIM)
endforeach()
add_custom_target(vermo-documents ALL
                  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vermo.6.gz
                          ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vermo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${vermo_debian}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${vermo_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vermo)
set(CPACK_PACKAGE_VENDOR "The Vermo developers")
set(CPACK_PACKAGE_CONTACT "The Vermo developers <devel@vermo.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian word game Balda against the computer")
set(CPACK_PACKAGE_DESCRIPTION [=[
Vermo (Вермо) is a desktop word game and word toolkit for the Russian
language, built on a dictionary of some 36 000 Russian nouns.

It offers the board game Balda on a 5 x 5 board against the computer
player Мастер (Master) at five levels, a tool that lists every possible
move on a board you fill in, word search for crosswords by pattern, by
letter combination and by anagram, dictionary statistics, a hit parade of
the fastest wins, and control of the words that games added to or struck
from the dictionary. The program speaks Russian only.]=])
# Built for another prefix the package would put its files where the launcher does not
# look; cpack refuses it.
configure_file(${vermo_debian}/CPackProject.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackProject.cmake
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProject.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${vermo_debian_release})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(VERMO_HOME_PAGE_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VERMO_HOME_PAGE_URL})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in Russian, and the sound of the bell event.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, sound-theme-freedesktop")
include(CPack)
