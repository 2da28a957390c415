# Fixed settings of a build, written into a generated header (tarvine/BuildSettings.h).
# Every one of them can be overridden at run time through the environment (see the README).

# Database. With no primary host the console runs on the embedded database.
set(TARVINE_DB_PRIMARY_HOST "" CACHE STRING "SQL Server host (empty: embedded database)")
set(TARVINE_DB_FALLBACK_HOST "" CACHE STRING "SQL Server host tried when the primary one fails")
set(TARVINE_DB_PORT 18068 CACHE STRING "SQL Server port")
set(TARVINE_DB_NAME "TARVINE" CACHE STRING "SQL Server database")
set(TARVINE_DB_USER "TARVINE" CACHE STRING "SQL Server login")
# The login's password in enciphered form (scripts/encipher-password makes it); deciphered in memory only.
set(TARVINE_DB_PASSWORD_CIPHER "EhMdBR1NVBVzWVY=" CACHE STRING "Enciphered SQL Server password")
set(TARVINE_DB_CONNECT_TIMEOUT 1 CACHE STRING "Database login time-out in seconds")
# How long one statement may take on SQL Server before it is cancelled and reported as failed.
set(TARVINE_DB_STATEMENT_TIMEOUT 30 CACHE STRING "Database statement time-out in seconds")
# What FreeTDS encrypts on the SQL Server connection: off (nothing), request (the login only,
# when the server can), require (the whole connection, or no connection).
set(TARVINE_DB_ENCRYPTION request CACHE STRING "SQL Server encryption: off, request or require")
set_property(CACHE TARVINE_DB_ENCRYPTION PROPERTY STRINGS off request require)
if(NOT TARVINE_DB_ENCRYPTION MATCHES "^(off|request|require)$")
    message(FATAL_ERROR "TARVINE_DB_ENCRYPTION must be off, request or require")
endif()

# Resource download. With no host the download is skipped and the bundled copies are used.
set(TARVINE_FTP_HOST "" CACHE STRING "FTP server of the resource files (empty: no download)")
set(TARVINE_FTP_PORT 9781 CACHE STRING "FTP port")
set(TARVINE_FTP_USER "tarvine" CACHE STRING "FTP user")
set(TARVINE_FTP_PASSWORD "" CACHE STRING "FTP password")
set(TARVINE_FTP_FOLDER "Tarvine_Monitoring" CACHE STRING "Remote folder of the resource files")

# Controller registration.
set(TARVINE_DATA_SERVER_HOST "data.tarvine.example" CACHE STRING "Data server host sent to new controllers")
set(TARVINE_DEVICE_HOST "192.168.4.1" CACHE STRING "Address of a controller's own access point")
set(TARVINE_DEVICE_PORT 1480 CACHE STRING "Registration port of a controller")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/tarvine/BuildSettings.h @ONLY)
add_library(tarvine_settings INTERFACE)
target_include_directories(tarvine_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
