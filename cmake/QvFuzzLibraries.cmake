# The fuzz preset builds tinyxml, zlib and minizip from their Debian sources when
# QV_FUZZ_SOURCES names a folder holding them unpacked (scripts/fuzz fetches them), so
# that they carry the coverage instrumentation and the sanitizers like our own code:
# libFuzzer then sees into the archive and XML parsers it drives. Otherwise, and in every
# other preset, the system's libraries are used.
set(QV_FUZZ_SOURCES "" CACHE PATH "Unpacked Debian sources of tinyxml, zlib and minizip, for the fuzz preset")

set(QV_TINYXML PkgConfig::TINYXML)
set(QV_ZIP PkgConfig::MINIZIP PkgConfig::ZLIB)
if(QV_FUZZ AND QV_FUZZ_SOURCES)
  file(GLOB qv_tinyxml_dir LIST_DIRECTORIES true ${QV_FUZZ_SOURCES}/tinyxml-*)
  file(GLOB qv_zlib_dir LIST_DIRECTORIES true ${QV_FUZZ_SOURCES}/zlib-*)
  file(GLOB qv_minizip_dir LIST_DIRECTORIES true ${QV_FUZZ_SOURCES}/minizip-*)
  if(qv_tinyxml_dir AND qv_zlib_dir AND qv_minizip_dir)
    message(STATUS "tinyxml, zlib and minizip built from ${QV_FUZZ_SOURCES}")
    add_library(qv_fuzz_tinyxml STATIC ${qv_tinyxml_dir}/tinyxml.cpp ${qv_tinyxml_dir}/tinystr.cpp
      ${qv_tinyxml_dir}/tinyxmlerror.cpp ${qv_tinyxml_dir}/tinyxmlparser.cpp)
    target_include_directories(qv_fuzz_tinyxml SYSTEM PUBLIC ${qv_tinyxml_dir})
    target_compile_options(qv_fuzz_tinyxml PRIVATE -w)
    file(GLOB qv_zlib_srcs ${qv_zlib_dir}/*.c)
    add_library(qv_fuzz_zlib STATIC ${qv_zlib_srcs} ${qv_minizip_dir}/ioapi.c ${qv_minizip_dir}/mztools.c
      ${qv_minizip_dir}/unzip.c ${qv_minizip_dir}/zip.c)
    target_include_directories(qv_fuzz_zlib SYSTEM PUBLIC ${qv_zlib_dir} ${qv_minizip_dir})
    target_compile_definitions(qv_fuzz_zlib PRIVATE _LARGEFILE64_SOURCE=1 HAVE_UNISTD_H)
    target_compile_options(qv_fuzz_zlib PRIVATE -w)
    set(QV_TINYXML qv_fuzz_tinyxml)
    set(QV_ZIP qv_fuzz_zlib)
  else()
    message(WARNING "QV_FUZZ_SOURCES ${QV_FUZZ_SOURCES} lacks the tinyxml, zlib or minizip sources: the system's libraries are used")
  endif()
endif()
