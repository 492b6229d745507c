# A Debian package of the game for players (./dev package): the binary, its assets under
# share/glimmer, the desktop entry, the icon, the AppStream metainfo, the manual page and the
# copyright, in the layout Resources::LocateRoot looks for beside an installed binary.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/package/glimmer.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/package/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glimmer)
# Debian wants the manual page and the changelog compressed, with no timestamp in the gzip
# header so that the package builds the same twice.
foreach(doc IN ITEMS glimmer.6 changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${doc}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
                       COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/package/${doc}
                               > ${CMAKE_BINARY_DIR}/package/${doc}.gz
                       DEPENDS ${PROJECT_SOURCE_DIR}/package/${doc} VERBATIM)
endforeach()
add_custom_target(glimmer_package_docs ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/package/glimmer.6.gz
                          ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/glimmer.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glimmer RENAME changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The same identity that signs the project's commits.
set(CPACK_PACKAGE_CONTACT "Glimmer maintainers <maintainers@users.noreply.c-seed-3f0d7fa9.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small narrative platform game in a rainy night")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A hero caught in a time loop crosses dark rooms to reach the one he\n"
       "loves. Traps kill him and the room starts again at once, and every\n"
       "earlier life returns as a small light that retraces its way. Between\n"
       "the rooms he keeps a pledge. All of the game's text is in Chinese.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links, found by dpkg-shlibdeps; the font is looked up at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
