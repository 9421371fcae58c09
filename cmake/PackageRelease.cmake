# Builds the release zip and its SHA-256 file. The zip is laid out as the host
# installs it: Kintrellis.dll at the root and Config/Kintrellis.xml beside it.
# Fixed time stamps and no extra attributes keep the package reproducible.
# Run with -DDLL= -DSTYLE_FILE= -DPACKAGE= -DSTAGING= as a script.
cmake_minimum_required(VERSION 3.25)

find_program(ZIP zip REQUIRED)
find_program(TOUCH touch REQUIRED)

file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING}/Config)
file(COPY_FILE ${DLL} ${STAGING}/Kintrellis.dll)
file(COPY_FILE ${STYLE_FILE} ${STAGING}/Config/Kintrellis.xml)
file(REMOVE ${PACKAGE} ${PACKAGE}.sha256)

set(ENV{TZ} UTC)
execute_process(COMMAND ${TOUCH} -d "2000-01-01 00:00:00" Kintrellis.dll Config Config/Kintrellis.xml
	WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ZIP} -X -q -9 ${PACKAGE} Kintrellis.dll Config/ Config/Kintrellis.xml
	WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)

file(SHA256 ${PACKAGE} hash)
get_filename_component(name ${PACKAGE} NAME)
file(WRITE ${PACKAGE}.sha256 "${hash}  ${name}\n")
message(STATUS "${name}: sha256 ${hash}")
