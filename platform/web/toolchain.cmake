# The web preset's toolchain: Emscripten's own CMake toolchain file, from the Emscripten that is
# installed. Its folder is $EMSCRIPTEN when set (emsdk's environment sets it), else the folder of
# the real `emcc` on the PATH (Debian's /usr/bin/emcc is a link into /usr/share/emscripten), else
# Debian's folder.
if(DEFINED ENV{EMSCRIPTEN} AND EXISTS "$ENV{EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake")
  set(glamberly_emscripten_root "$ENV{EMSCRIPTEN}")
else()
  find_program(glamberly_emcc emcc)
  if(glamberly_emcc)
    file(REAL_PATH "${glamberly_emcc}" glamberly_emcc_real)
    get_filename_component(glamberly_emscripten_root "${glamberly_emcc_real}" DIRECTORY)
  endif()
  if(NOT EXISTS "${glamberly_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
    set(glamberly_emscripten_root /usr/share/emscripten)
  endif()
endif()
include("${glamberly_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
