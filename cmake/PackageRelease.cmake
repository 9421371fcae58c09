# Builds the release zip, its SHA-256 file and its entry for Notepad++'s
# plug-in list. The zip is laid out as the host installs it: Kintrellis.dll at
# the root, the checker kintrellis-view.exe beside it, Config/Kintrellis.xml
# and Config/Kintrellis-dark.xml, the variant for Notepad++'s dark mode, the
# files of TABLE_NOTICES (SOURCE=NAME, separated by |) beside the checker, and
# the folder EXTRAS as extras/ (the editing help that the user copies into
# Notepad++'s folders). Fixed time stamps, no extra attributes and sorted
# names keep the package reproducible.
# Run as a script with -DDLL= -DVIEWER= -DSTYLE_FILE= -DDARK_STYLE_FILE= -DTABLE_NOTICES= -DEXTRAS= -DPACKAGE=
# -DSTAGING= and, for the
# entry, -DVERSION= -DDISPLAY_NAME= -DDESCRIPTION= -DAUTHOR= -DHOMEPAGE=
# -DDOWNLOAD_URL= (the address of the folder that the zip is published in).
cmake_minimum_required(VERSION 3.25)

find_program(ZIP zip REQUIRED)
find_program(TOUCH touch REQUIRED)

get_filename_component(name ${PACKAGE} NAME)
get_filename_component(stem ${PACKAGE} NAME_WLE)
get_filename_component(folder ${PACKAGE} DIRECTORY)
set(entry ${folder}/${stem}.json)

file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING}/Config)
file(COPY_FILE ${DLL} ${STAGING}/Kintrellis.dll)
file(COPY_FILE ${VIEWER} ${STAGING}/kintrellis-view.exe)
file(COPY_FILE ${STYLE_FILE} ${STAGING}/Config/Kintrellis.xml)
file(COPY_FILE ${DARK_STYLE_FILE} ${STAGING}/Config/Kintrellis-dark.xml)
string(REPLACE "|" ";" tableNotices "${TABLE_NOTICES}")
set(noticeNames)
foreach(notice IN LISTS tableNotices)
	string(REGEX REPLACE "^(.*)=([^=]*)$" "\\1" source "${notice}")
	string(REGEX REPLACE "^(.*)=([^=]*)$" "\\2" target "${notice}")
	file(COPY_FILE ${source} ${STAGING}/${target})
	file(CHMOD ${STAGING}/${target} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
	list(APPEND noticeNames ${target})
endforeach()
list(SORT noticeNames)
# The same modes wherever the sources come from (a read-only copy of the
# standard's files, say).
file(COPY ${EXTRAS}/ DESTINATION ${STAGING}/extras
	FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
	DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(GLOB_RECURSE extras LIST_DIRECTORIES true RELATIVE ${STAGING} ${STAGING}/extras/*)
list(SORT extras)
set(extrasEntries extras/)
foreach(path IN LISTS extras)
	if(IS_DIRECTORY ${STAGING}/${path})
		string(APPEND path /)
	endif()
	list(APPEND extrasEntries ${path})
endforeach()
file(REMOVE ${PACKAGE} ${PACKAGE}.sha256 ${entry})

set(ENV{TZ} UTC)
execute_process(COMMAND ${TOUCH} -d "2000-01-01 00:00:00" Kintrellis.dll kintrellis-view.exe ${noticeNames} Config
		Config/Kintrellis.xml Config/Kintrellis-dark.xml ${extrasEntries}
	WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ZIP} -X -q -9 ${PACKAGE} Kintrellis.dll kintrellis-view.exe ${noticeNames} Config/
		Config/Kintrellis.xml Config/Kintrellis-dark.xml ${extrasEntries}
	WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)

file(SHA256 ${PACKAGE} hash)
file(WRITE ${PACKAGE}.sha256 "${hash}  ${name}\n")

# The settings are free text: quotation marks, backslashes and line breaks
# are escaped, so that any value gives a valid JSON string.
function(json_string out text)
	string(REPLACE "\\" "\\\\" text "${text}")
	string(REPLACE "\"" "\\\"" text "${text}")
	string(REPLACE "\n" "\\n" text "${text}")
	string(REPLACE "\r" "\\r" text "${text}")
	string(REPLACE "\t" "\\t" text "${text}")
	set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

foreach(setting DISPLAY_NAME VERSION DESCRIPTION AUTHOR HOMEPAGE)
	json_string(${setting} "${${setting}}")
endforeach()
json_string(REPOSITORY "${DOWNLOAD_URL}${name}")
# The plug-in list finds the DLL as plugins\<folder-name>\<folder-name>.dll
# and checks the downloaded zip against the id, its SHA-256. Notepad++ loads
# a lexer through CreateLexer from 8.4 on.
file(WRITE ${entry} "{
	\"folder-name\": \"Kintrellis\",
	\"display-name\": ${DISPLAY_NAME},
	\"version\": ${VERSION},
	\"id\": \"${hash}\",
	\"repository\": ${REPOSITORY},
	\"description\": ${DESCRIPTION},
	\"author\": ${AUTHOR},
	\"homepage\": ${HOMEPAGE},
	\"npp-compatible-versions\": \"[8.4,]\"
}
")
message(STATUS "${name}: sha256 ${hash}")
