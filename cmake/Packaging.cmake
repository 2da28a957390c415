# Debian packages of the console (`make package`, cpack -G DEB in the build folder):
#   tarvine      the console, its desktop entry and icon; the alarm sound and the spreadsheet
#                template are compiled into the program (Qt resources)
#   tarvine-sim  the simulator of the data server and of an unregistered controller (demo, tests),
#                optional: the console never needs it
include(GNUInstallDirs)

set(TARVINE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
# The Debian revision of this packaging of the version; the changelogs name the same one.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

install(TARGETS tarvine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)
# The modules, each loaded when its feature is first used, from the program's private library
# folder (bin/../lib/tarvine): the alarm sound's media player, the FTP client, the spreadsheet
# writer, the registration link's socket, the history charts, the SQL Server back end.
# dpkg-shlibdeps finds the libraries they link (Qt Multimedia, libcurl, QuaZip, Qt Network,
# QCustomPlot with Qt Print Support, Qt Sql).
install(TARGETS tarvine_media tarvine_ftp tarvine_workbook tarvine_link tarvine_chart
                tarvine_sqlserver
        LIBRARY DESTINATION lib/tarvine COMPONENT console)
install(FILES ${TARVINE_PACKAGING_DIR}/tarvine.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT console)
install(FILES ${CMAKE_SOURCE_DIR}/resources/tarvine.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT console)
install(TARGETS tarvine-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)

# Every Debian package carries its copyright file and a compressed changelog in its own
# documentation folder.
function(tarvine_package_documents component package)
    set(folder ${CMAKE_BINARY_DIR}/packaging/${package})
    set(CHANGELOG_PACKAGE ${package})
    set(CHANGELOG_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
    configure_file(${TARVINE_PACKAGING_DIR}/changelog.in ${folder}/changelog.Debian @ONLY)
    # -n: no name or time stamp inside, so the same sources give the same package.
    execute_process(COMMAND gzip -9nf ${folder}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${TARVINE_PACKAGING_DIR}/copyright ${folder}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()
tarvine_package_documents(console tarvine)
tarvine_package_documents(sim tarvine-sim)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvine)
set(CPACK_PACKAGE_VENDOR "Tarvine console team")
set(CPACK_PACKAGE_CONTACT "Tarvine console team <console@tarvine.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL console sim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_CONSOLE_PACKAGE_NAME tarvine)
# What the console loads at run time rather than links: the X11 platform plugin, Qt's Korean
# texts, the Korean font, Qt's SVG image and icon plugins (the pictures and the window icon), the SQL Server driver (Qt's ODBC plugin and FreeTDS, which registers
# itself with unixODBC, whose driver manager the console also calls), OpenSSL's libcrypto (the
# SHA-256 of the audit chain and the temperature record) and the GStreamer decoder of the MP3
# alarm sound.
set(CPACK_DEBIAN_CONSOLE_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk, libqt6svg6, libqt6sql6-odbc, libodbc2, tdsodbc, libssl3, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_CONSOLE_PACKAGE_SUGGESTS tarvine-sim)
# A description is its synopsis, then the long text; CPack indents the long text and marks its
# empty lines as Debian wants.
set(CPACK_DEBIAN_CONSOLE_DESCRIPTION
    "console to watch and command networked refrigeration controllers
Desktop console with which refrigeration businesses watch and command their
networked temperature controllers: a paged dashboard of controller tiles,
the detail screen with history chart, table and exports, the alarm list,
staff accounts and the registration of new controllers over Wi-Fi.

It works on a shared SQL Server database (through FreeTDS) or, by default,
on an embedded database in the user's Documents folder.")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME tarvine-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_SIM_DESCRIPTION
    "data-server and controller simulator for the Tarvine console
Seeds the Tarvine console's embedded database with a demo owner and its
controllers, plays the data server that stores their reports and forwards
commands, and plays an unregistered controller on a loopback registration
port. For demonstrations and tests; the console does not need it.")

include(CPack)
