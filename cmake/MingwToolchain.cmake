# Windows with Debian's mingw-w64, posix thread flavour, for the processor and
# tool prefix that the including toolchain file sets (KINTRELLIS_MINGW_PROCESSOR,
# KINTRELLIS_MINGW_PREFIX). The posix names are spelled out: with both flavours
# installed, the plain names may be the win32 ones, which lack std::thread and
# std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KINTRELLIS_MINGW_PROCESSOR})

set(CMAKE_C_COMPILER ${KINTRELLIS_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KINTRELLIS_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KINTRELLIS_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${KINTRELLIS_MINGW_PREFIX}-objdump CACHE FILEPATH "PE dumper for the DLL checks")

# windres preprocesses the resource script with the C compiler of the same
# flavour, so the resources see the same headers as the code.
set(CMAKE_RC_FLAGS_INIT "--preprocessor=${KINTRELLIS_MINGW_PREFIX}-gcc-posix --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED")

set(CMAKE_FIND_ROOT_PATH /usr/${KINTRELLIS_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
