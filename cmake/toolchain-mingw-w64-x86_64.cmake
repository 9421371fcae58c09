# 64-bit Windows with Debian's mingw-w64.
set(KINTRELLIS_MINGW_PROCESSOR x86_64)
set(KINTRELLIS_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
