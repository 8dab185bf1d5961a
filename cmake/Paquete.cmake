# The workstations' package (scripts/package): the program, dovrana-admin, the
# report templates, the schemas and the private database's scripts under
# lib/dovrana, the commands `dovrana` (the program as scripts/run starts it,
# its private database made on first use) and `dovrana-admin` in bin, and a
# menu entry. It depends on the libraries the two programs link and on what
# they run (the database server and client, Qt's MySQL driver and Spanish
# texts), never on a compiler.
include(GNUInstallDirs)
set(DOVRANA_LIB lib/dovrana) # not the multiarch folder: the program's own files, found beside it
install(TARGETS dovrana dovrana-admin RUNTIME DESTINATION ${DOVRANA_LIB})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Reportes ${CMAKE_SOURCE_DIR}/db
        DESTINATION ${DOVRANA_LIB} PATTERN "*.md" EXCLUDE)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/db ${CMAKE_SOURCE_DIR}/scripts/iniciar
        DESTINATION ${DOVRANA_LIB}/scripts)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/paquete)
file(CREATE_LINK ../${DOVRANA_LIB}/scripts/iniciar ${CMAKE_BINARY_DIR}/paquete/dovrana SYMBOLIC)
file(CREATE_LINK ../${DOVRANA_LIB}/dovrana-admin ${CMAKE_BINARY_DIR}/paquete/dovrana-admin SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/paquete/dovrana ${CMAKE_BINARY_DIR}/paquete/dovrana-admin
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/app/dovrana.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovrana)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Dovrana <soporte@dovrana.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sistema para clínicas veterinarias")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-mysql, mariadb-server-core, mariadb-client, qt6-translations-l10n, fonts-dejavu-core")
include(CPack)
