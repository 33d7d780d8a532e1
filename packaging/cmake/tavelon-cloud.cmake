# The cloud service: server program, systemd unit, default configuration,
# schema migrations, manual page, and the scripts that make its system user.
set(TAVELON_CLOUD_BINARY "${CMAKE_SOURCE_DIR}/../build/server/tavelon-cloud" CACHE FILEPATH
    "the built service (make server)")
set(here "${CMAKE_SOURCE_DIR}/tavelon-cloud")

install_stripped_program("${TAVELON_CLOUD_BINARY}" usr/sbin)
install(FILES "${here}/tavelon-cloud.service" DESTINATION lib/systemd/system)
install(FILES "${here}/tavelon-cloud.json" DESTINATION etc/tavelon-cloud)
# The program carries its migrations inside; these copies are for the operator
# who reads or applies the schema by hand.
file(GLOB migrations "${CMAKE_SOURCE_DIR}/../server/migrations/*.sql")
install(FILES ${migrations} DESTINATION usr/share/tavelon-cloud/migrations)
install_manual_page("${here}/tavelon-cloud.8" 8)
install(FILES "${here}/copyright" DESTINATION usr/share/doc/tavelon-cloud)
install_changelog(tavelon-cloud "Debian package of the Tavelon cloud service ${PROJECT_VERSION}.")

set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql")
control_files(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA conffiles postinst prerm postrm)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cloud service of the Tavelon program")
# CPack takes the synopsis from the summary and this as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The service the Tavelon desktop program talks to: the update offer, the relay
of guidance sheets into LINE groups (own channel or central bot, link codes)
and payment slip checks on the user's behalf. It keeps all of its state in
PostgreSQL, so several instances can serve one database.
.
The package runs it under systemd as the system user tavelon-cloud. It is not
started until /etc/tavelon-cloud/tavelon-cloud.json has a server key and a
database; see tavelon-cloud(8).")
