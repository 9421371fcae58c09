# 32-bit Windows with Debian's mingw-w64.
set(KINTRELLIS_MINGW_PROCESSOR x86)
set(KINTRELLIS_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)

# On 32-bit Windows the lexer-library functions are __stdcall, which decorates
# their symbols (CreateLexer@4). The definition file's plain names bind to the
# decorated symbols (stdcall fix-up, expected here, so not warned about), and
# --kill-at drops the decorated forms, so the export table carries only the
# plain names that the host asks for.
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,--kill-at -Wl,--enable-stdcall-fixup")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--kill-at -Wl,--enable-stdcall-fixup")
